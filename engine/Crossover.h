#pragma once

#include "engine/Denormals.h"
#include "engine/Modes.h"
#include "engine/Svf.h"

#include <cstdint>
#include <cstring>

namespace velmora
{
// The Event Horizon crossover: per channel two identical state-variable
// stages on one coefficient set for the smoothed horizon frequency. Stage 2
// always runs, so a slope change switches between two settled signals
// instead of starting a cold filter.
class Crossover
{
public:
    void prepare (float sampleRate, int32_t mode, int32_t slope, float frequency) noexcept;
    // A channel's stage states below the denormal floor go to zero.
    VELMORA_INLINE static void flush (SvfState& first, SvfState& second) noexcept
    {
        flushTiny (first.ic1eq, first.ic2eq, second.ic1eq, second.ic2eq);
    }

    int32_t mode() const noexcept { return activeMode; }
    int32_t slope() const noexcept { return activeSlope; }
    bool differsFrom (int32_t mode, int32_t slope) const noexcept
    {
        return mode != activeMode || slope != activeSlope;
    }
    // Mode and slope act at once; the filter states carry on.
    void latch (int32_t mode, int32_t slope) noexcept
    {
        activeMode = mode;
        activeSlope = slope;
    }
    // New coefficients for the frequency, unless nothing they depend on moved.
    VELMORA_INLINE void update (float frequency) noexcept
    {
        const float k = activeMode == HorizonMode::band ? 1.0f : 1.4142135f;
        uint32_t frequencyBits, kBits;
        std::memcpy (&frequencyBits, &frequency, sizeof frequencyBits);
        std::memcpy (&kBits, &k, sizeof kBits);
        const uint64_t key = (static_cast<uint64_t> (kBits) << 32) | frequencyBits;
        if (key == coefficientKey)
            return;
        coefficientKey = key;
        coefs = svf::coefficients (frequency, k, sampleRate);
    }

    const SvfCoefficients& coefficients() const noexcept { return coefs; }

    // The Low, High or Band output of one stage.
    static float select (int32_t mode, float x, float k, svf::Outputs y) noexcept
    {
        if (mode == HorizonMode::band)
            return k * y.y1;
        if (mode == HorizonMode::high)
            return (x - k * y.y1) - y.y2;
        return y.y2;
    }

    // The band of one channel's sample, through that channel's two stages.
    VELMORA_INLINE static float band (SvfState& stage1, SvfState& stage2, const SvfCoefficients& c, int32_t mode,
                                      bool twoStages, float input) noexcept
    {
        const float out1 = select (mode, input, c.k, svf::step (stage1, c, input));
        const float out2 = select (mode, out1, c.k, svf::step (stage2, c, out1));
        return twoStages ? out2 : out1;
    }

    SvfState stage1[2], stage2[2];

private:
    SvfCoefficients coefs { 0.0f, 0.0f, 0.0f, 1.4142135f };
    int32_t activeMode = HorizonMode::low;
    int32_t activeSlope = HorizonSlope::slope12dB;
    float sampleRate = 44100.0f;
    uint64_t coefficientKey = ~0ull;
};
} // namespace velmora
