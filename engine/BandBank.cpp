/*
 * Keeps the tracker's band-pass bank: the constructor zeroes every lane and picks the widest
 * vector build the processor runs, and build() lays out third-octave centres and filter
 * coefficients for a sample rate. Samples are queued by push() and stepped in batches by the
 * chosen build. reset() clears states and the queue, and flush() first runs anything still queued,
 * then zeroes tiny states, so no pending sample skips the flush.
 */
#include "engine/BandBank.h"

#include "engine/Denormals.h"
#include "engine/OnePole.h"
#include "engine/Svf.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
BandBank::BandBank() noexcept
{
    for (int b = 0; b < kLanes; ++b)
        a1[b] = a2[b] = a3[b] = k[b] = ic1eq[b] = ic2eq[b] = env[b] = 0.0f;
    for (float& c : centresLog2)
        c = 0.0f;
    useBuild (bandbank::widestBuild());
}

void BandBank::useBuild (bandbank::Build b) noexcept
{
    chosenBuild = b;
    runBuild = bandbank::runFor (b);
}

void BandBank::build (double sampleRate) noexcept
{
    // Prepare-time only: the C library's double functions may stay here.
    const double top = std::min (0.45 * sampleRate, 20000.0);
    // Example at 48 kHz: top is 20000, log2(1000) is about 9.97, times 3 floors to 29, giving 30
    // bands; at 44.1 kHz top is 19845 and the count is still 30.
    const double count = std::floor (3.0 * std::log2 (top / 20.0)) + 1.0;
    numBands = static_cast<int32_t> (std::clamp (count, 1.0, static_cast<double> (kMaxBands)));

    const float srf = static_cast<float> (sampleRate);
    constexpr float width = 0.2857143f; // about a third of an octave
    for (int b = 0; b < numBands; ++b)
    {
        // Band b sits b third-octaves above 20 Hz, so band 0 is 20 Hz and band 3 is 40 Hz.
        const double centre = 20.0 * std::pow (2.0, b / 3.0);
        centresLog2[b] = static_cast<float> (std::log2 (centre));
        const auto c = svf::coefficients (static_cast<float> (centre), width, srf);
        a1[b] = c.a1;
        a2[b] = c.a2;
        a3[b] = c.a3;
        k[b] = c.k;
    }
    // A lower rate can give fewer bands than an earlier build, so the lanes past numBands are
    // zeroed again; the kernel relies on zero coefficients to keep spare lanes silent.
    for (int b = numBands; b < kLanes; ++b)
        a1[b] = a2[b] = a3[b] = k[b] = 0.0f;
    // The envelope rises with a 2 ms one-pole and falls with a 60 ms one.
    riseCoef = onepole::coefficient (0.002, sampleRate);
    fallCoef = onepole::coefficient (0.06, sampleRate);
}

void BandBank::reset() noexcept
{
    for (int b = 0; b < kLanes; ++b)
        ic1eq[b] = ic2eq[b] = env[b] = 0.0f;
    queued = 0;
}

void BandBank::flush() noexcept
{
    run();
    for (int b = 0; b < numBands; ++b)
        flushTiny (ic1eq[b], ic2eq[b], env[b]);
}
} // namespace velmora
