/*
 * Checks that every band-bank build the processor supports gives the same envelope bits as a plain
 * per-band reimplementation. Each batch build is forced in turn with the wide loops off. The
 * default engine is added when it uses the AVX-512 sample loops, which step the bank themselves.
 * The scalar model processes the louder of left and right through a state-variable band-pass per
 * third-octave band. It then follows the band-pass magnitude with a 2 ms rise and a 60 ms fall,
 * flushing tiny states every 16 samples as the engine does.
 */
#include "EngineTestSupport.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace velmora
{
namespace
{
using Probe = GravityEngineProbe;
using test::Parameters;

// The third-octave bank written band by band, the plain way, straight from
// the filter and envelope definitions.
struct ScalarBand
{
    float a1, a2, a3, k;
    float ic1eq = 0.0f, ic2eq = 0.0f, env = 0.0f;
};

// Band b is centred at 20 * 2^(b/3) Hz, so band 3 is 40 Hz. The frequency is capped at 0.45 of the
// rate: at 48 kHz that is 21600 Hz, which band 31 at about 25800 Hz would exceed. All bands share
// the same fixed k.
std::vector<ScalarBand> scalarBank (double rate, int numBands)
{
    std::vector<ScalarBand> bank;
    const float srf = static_cast<float> (rate);
    for (int b = 0; b < numBands; ++b)
    {
        const float f = static_cast<float> (20.0 * std::pow (2.0, b / 3.0));
        const float g = std::tan (3.1415927f * std::min (0.45f * srf, f) / srf);
        const float k = 0.2857143f;
        const float a1 = 1.0f / ((g + k) * g + 1.0f);
        const float a2 = a1 * g;
        bank.push_back ({ a1, a2, g * a2, k });
    }
    return bank;
}

// The lane-parallel bank must give the very bits of the plain per-band form,
// in every build this processor can run: each batch build under the
// portable sample loops, and the bank the AVX-512 sample loops step
// themselves.
TEST (BandBank, VectorisedBankMatchesThePlainPerBandFilters)
{
    const double rate = 48000.0;
    const int n = 24000;
    const auto audio = test::makeDemoAudio (rate, n);

    Parameters p;
    p.detectMode = 1;
    p.freqSource = 1;
    std::vector<std::unique_ptr<GravityEngine>> engines;
    std::vector<std::string> names;
    for (auto build : { bandbank::Build::fourLanes, bandbank::Build::avx, bandbank::Build::avx512 })
    {
        // Builds are ordered, so any build wider than the processor supports is skipped.
        if (build > bandbank::widestBuild())
            continue;
        engines.push_back (test::makePreparedEngine (p, rate, 2));
        Probe::useBandBankBuild (*engines.back(), build);
        Probe::useWideLoops (*engines.back(), false);
        names.push_back ("batch build " + std::to_string (int (build)));
    }
    if (Probe::usesWideLoops (*test::makePreparedEngine (p, rate, 2)))
    {
        engines.push_back (test::makePreparedEngine (p, rate, 2));
        names.push_back ("stepped in the AVX-512 sample loop");
    }
    // Without forcing, an engine must pick the widest build available.
    ASSERT_EQ (Probe::bandBankBuild (*test::makePreparedEngine (p, rate, 2)), bandbank::widestBuild());
    const int numBands = Probe::numBands (*engines[0]);
    // A band count that is not a multiple of 8 leaves the last vector partly filled, so the spare
    // lanes get tested.
    ASSERT_NE (numBands % 8, 0) << "the spare lanes must be exercised";
    auto bank = scalarBank (rate, numBands);
    // One-pole envelope coefficients: at 48 kHz, rise = 1 - exp(-1/96), about 0.0103, and fall = 1
    // - exp(-1/2880), about 0.00035.
    const float rise = static_cast<float> (1.0 - std::exp (-1.0 / (0.002 * rate)));
    const float fall = static_cast<float> (1.0 - std::exp (-1.0 / (0.06 * rate)));
    const auto flush = [] (float& x) { if (std::fabs (x) < 1e-18f) x = 0.0f; };

    for (auto& engine : engines)
    {
        // Copies, because process works in place and the scalar pass below needs the original
        // audio.
        auto left = audio.left, right = audio.right;
        float* main[] = { left.data(), right.data() };
        engine->process (main, 2, nullptr, 0, n);
    }

    for (int i = 0; i < n; ++i)
    {
        // The engine flushes tiny states every 16 samples, before the bank runs.
        if (i % 16 == 0)
            for (auto& band : bank)
            {
                flush (band.ic1eq);
                flush (band.ic2eq);
                flush (band.env);
            }
        const float l = audio.left[size_t (i)], r = audio.right[size_t (i)];
        // The louder channel by magnitude drives the bank; on a tie the left sample is used.
        const float x = std::fabs (r) > std::fabs (l) ? r : l;
        for (auto& band : bank)
        {
            const float bp = band.a1 * band.ic1eq + band.a2 * (x - band.ic2eq);
            const float lp = band.ic2eq + band.a2 * band.ic1eq + band.a3 * (x - band.ic2eq);
            band.ic1eq = 2.0f * bp - band.ic1eq;
            band.ic2eq = 2.0f * lp - band.ic2eq;
            const float m = std::fabs (band.k * bp);
            // The envelope moves toward |k * bp| at the rise rate when below it and at the fall
            // rate otherwise.
            band.env += (m - band.env) * (m > band.env ? rise : fall);
        }
    }

    for (size_t e = 0; e < engines.size(); ++e)
    {
        int mismatches = 0;
        for (int b = 0; b < numBands; ++b)
            mismatches += ! test::sameBits (Probe::bandEnv (*engines[e], b), bank[size_t (b)].env);
        EXPECT_EQ (mismatches, 0) << names[e];
    }
    // A non-zero envelope in band 5 guards against an all-silent run matching trivially.
    EXPECT_GT (bank[5].env, 0.0f);
}
} // namespace
} // namespace velmora
