#pragma once

#include "engine/BandBankBuilds.h"
#include "engine/EngineConstants.h"

#include <cstdint>

#include <xmmintrin.h>

namespace velmora
{
// The tracker's third-octave band-pass bank from 20 Hz up, one envelope per
// band. Nothing reads the envelopes between control ticks, so samples are
// queued and run in a batch (at most a tick's worth) with the bands side by
// side in vector lanes, laid out band by band per coefficient and state.
class BandBank
{
public:
    // Third octaves from 20 Hz to 20 kHz at most: 30 bands.
    static constexpr int kMaxBands = 32;

    BandBank() noexcept;

    void build (double sampleRate) noexcept;
    void reset() noexcept;
    // The band states and envelopes below the denormal floor go to zero.
    void flush() noexcept;

    // The control-rate flush runs the queue at least once a tick, so it never
    // fills up; if it ever did, it would run early (the results are the same).
    void push (float x) noexcept
    {
        if (queued == kControlTick)
            run();
        queue[queued++] = x;
    }
    // Runs the queued samples; call before reading the envelopes.
    void run() noexcept
    {
        if (queued == 0)
            return;
        runBuild (lanes(), numBands, queue, queued, riseCoef, fallCoef);
        queued = 0;
    }

    int32_t size() const noexcept { return numBands; }
    // The first of the bands with the largest envelope, four at a time: the
    // envelopes are never negative or NaN, and the spare lanes' zeros never
    // beat a band.
    int32_t loudest() const noexcept
    {
        const int vectors = (numBands + 3) / 4;
        __m128 best = _mm_loadu_ps (env);
        for (int v = 1; v < vectors; ++v)
            best = _mm_max_ps (best, _mm_loadu_ps (env + 4 * v));
        best = _mm_max_ps (best, _mm_shuffle_ps (best, best, _MM_SHUFFLE (2, 3, 0, 1)));
        best = _mm_max_ps (best, _mm_shuffle_ps (best, best, _MM_SHUFFLE (1, 0, 3, 2)));
        for (int v = 0; v < vectors; ++v)
            if (const int equal = _mm_movemask_ps (_mm_cmpeq_ps (_mm_loadu_ps (env + 4 * v), best)))
                return 4 * v + __builtin_ctz (static_cast<unsigned> (equal));
        return 0; // not built yet (or a NaN envelope: band 0, as a plain scan gives)
    }
    float envelope (int band) const noexcept { return env[band]; }
    float centreLog2 (int band) const noexcept { return centresLog2[band]; }

    // The coefficients and states lane by lane, for a sample loop that steps
    // the bank itself (it must leave the queue empty) and the envelopes'
    // rise and fall.
    bandbank::Lanes lanes() noexcept { return { a1, a2, a3, k, ic1eq, ic2eq, env }; }
    float rise() const noexcept { return riseCoef; }
    float fall() const noexcept { return fallCoef; }

    // The build the processor picked by itself; a test may pick another.
    bandbank::Build build() const noexcept { return chosenBuild; }
    void useBuild (bandbank::Build b) noexcept;

private:
    // Room for the widest vectors past the last band; the spare lanes stay 0.
    static constexpr int kLanes = 48;

    float a1[kLanes], a2[kLanes], a3[kLanes], k[kLanes];
    float ic1eq[kLanes], ic2eq[kLanes], env[kLanes];
    float centresLog2[kMaxBands];
    int32_t numBands = 0;
    float riseCoef = 0.0f, fallCoef = 0.0f;
    float queue[kControlTick];
    int32_t queued = 0;
    bandbank::Build chosenBuild = bandbank::Build::fourLanes;
    bandbank::Run runBuild = nullptr;
};
} // namespace velmora
