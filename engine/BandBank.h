#pragma once

#include "engine/BandBankBuilds.h"
#include "engine/EngineConstants.h"

#include <cstdint>

namespace velmora
{
// The tracker's third-octave band-pass bank from 20 Hz up, one envelope per
// band. Nothing reads the envelopes between control ticks, so samples are
// queued and run in a batch (at most a tick's worth) with the bands side by
// side in vector lanes, laid out band by band per coefficient and state.
class BandBank
{
public:
    static constexpr int kMaxBands = 40;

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
    float envelope (int band) const noexcept { return env[band]; }
    float centreLog2 (int band) const noexcept { return centresLog2[band]; }

    // The build the processor picked by itself; a test may pick another.
    bandbank::Build build() const noexcept { return chosenBuild; }
    void useBuild (bandbank::Build b) noexcept;

private:
    // Room for the widest vectors past the last band; the spare lanes stay 0.
    static constexpr int kLanes = 48;

    bandbank::Lanes lanes() noexcept { return { a1, a2, a3, k, ic1eq, ic2eq, env }; }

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
