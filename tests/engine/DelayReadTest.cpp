#include "EngineTestSupport.h"
#include "FixedSignals.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora
{
namespace
{
using Probe = GravityEngineProbe;
using test::Parameters;

// The Catmull-Rom spline through four equally spaced points, in its
// textbook form: from `from` (t = 0) toward `to` (t = 1), with `before` the
// point on the far side of `from` and `after` the one beyond `to`.
double catmullRom (double before, double from, double to, double after, double t)
{
    return from + 0.5 * t * ((to - before)
                             + t * ((2.0 * before - 5.0 * from + 4.0 * to - after)
                                    + t * (3.0 * (from - to) + after - before)));
}

// Every output sample is the latency-delayed dry input plus Mix times the
// difference between the band read at latency + offset (interpolated between
// the stored samples) and the band read at the latency. Checked sample by
// sample against the spline's textbook form, from the lines, spring offsets
// and Mix the engine holds after each sample, for the mono and the stereo
// path (which runs both channels side by side in vector lanes).
TEST (DelayRead, FractionalOffsetsReadTheCatmullRomSpline)
{
    const double rate = 48000.0;
    const int n = 24000;
    const auto audio = test::makeFixedAudio (rate, n);

    Parameters p;
    p.pull = 1.0f;
    p.horizon = 400.0f;
    p.mix = 0.6f;
    p.gravityWidth = 0.5f; // the channels read at different offsets
    p.polarity = 1.0f;

    for (int channels : { 1, 2 })
    {
        auto engine = test::makePreparedEngine (p, rate, channels);
        const int mask = Probe::delayMask (*engine);
        const int latency = engine->getLatencySamples();
        const float samplesPerMs = static_cast<float> (rate) * 0.001f;

        int fractionalReads = 0, mismatches = 0;
        double largestError = 0.0;
        for (int i = 0; i < n; ++i)
        {
            float frame[] = { audio.left[size_t (i)], audio.right[size_t (i)] };
            float* main[] = { &frame[0], &frame[1] };
            const float* side[] = { audio.kick.data() + i };
            engine->process (main, channels, side, 1, 1);

            const int written = (Probe::writePos (*engine) - 1) & mask;
            const double mix = Probe::current (*engine).mix;
            for (int ch = 0; ch < channels; ++ch)
            {
                const auto spring = ch == 0 ? Probe::springL (*engine) : Probe::springR (*engine);
                const float delay = spring.positionMs * samplesPerMs + static_cast<float> (latency);
                const int whole = static_cast<int> (delay);
                const double t = delay - static_cast<float> (whole);
                const auto band = [&] (int age) { return double (Probe::bandSample (*engine, ch, (written - age) & mask)); };
                const double moved = catmullRom (band (whole - 1), band (whole), band (whole + 1), band (whole + 2), t);
                const int aligned = (written - latency) & mask;
                const double expected = (moved - band (latency)) * mix + Probe::drySample (*engine, ch, aligned);

                const double error = std::fabs (frame[ch] - expected);
                largestError = std::max (largestError, error);
                mismatches += error > 2e-6;
                fractionalReads += t > 0.05 && t < 0.95;
            }
        }
        EXPECT_EQ (mismatches, 0) << channels << " channels, largest error " << largestError;
        EXPECT_GT (fractionalReads, n / 4 * channels) << channels << " channels";
    }
}
} // namespace
} // namespace velmora
