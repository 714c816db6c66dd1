#pragma once

#include "engine/Maths.h"

#include <cstdint>
#include <vector>

namespace velmora
{
// The cleaned input (dry) and the crossover band of both channels, each in
// a power-of-two ring of L samples indexed by masking. The two channels lie
// interleaved, slot by slot, so the stereo path moves a pair with one load
// or store.
class DelayLines
{
public:
    // Allocates and clears the lines: the only heap memory of the engine.
    void prepare (int32_t length, int32_t latencySamples);
    void clear() noexcept;

    bool isPrepared() const noexcept { return mask != 0; }
    int32_t length() const noexcept { return mask + 1; }
    int32_t latency() const noexcept { return latencySamples; }
    int32_t position() const noexcept { return writePos; }
    float drySample (int channel, int32_t slot) const noexcept { return dry[size_t (2 * slot + channel)]; }
    float bandSample (int channel, int32_t slot) const noexcept { return band[size_t (2 * slot + channel)]; }

    // What the sample loop works with, held in locals.
    struct View
    {
        float* dry;
        float* band;
        int32_t mask;
        int32_t latency;
        int32_t position;
    };
    View view() noexcept { return { dry.data(), band.data(), mask, latencySamples, writePos }; }
    void advanceTo (int32_t position) noexcept { writePos = position; }

private:
    std::vector<float> dry, band;
    int32_t mask = 0;
    int32_t writePos = 0;
    int32_t latencySamples = 0;
};

namespace delaylines
{
// Catmull-Rom from p1 (j samples old) toward p2 (j + 1 old), p0 and p3 the
// neighbours on either side.
VELMORA_INLINE float catmullRom (float p0, float p1, float p2, float p3, float t) noexcept
{
    const float c1 = (p2 - p0) * 0.5f;
    const float c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const float c3 = (p3 - p0) * 0.5f + (p1 - p2) * 1.5f;
    return ((c3 * t + c2) * t + c1) * t + p1;
}

// Writes one channel's dry sample and band, then reads the band back
// `readDelay` samples (latency plus the spring's offset) ago and returns the
// latency-delayed input plus the mixed-in difference between the moved band
// and its latency-aligned copy. With the spring at rest that difference is
// exactly zero, so the output is the input delayed to the bit.
VELMORA_INLINE float writeAndRead (const DelayLines::View& v, int channel, float input, float bandValue,
                                   float readDelay, float mix) noexcept
{
    const int32_t pos = v.position;
    v.dry[2 * pos + channel] = input;
    v.band[2 * pos + channel] = bandValue;
    const auto at = [&v, channel] (int32_t slot) { return v.band[2 * (slot & v.mask) + channel]; };
    const int j = static_cast<int> (readDelay);
    const float t = readDelay - static_cast<float> (j);
    const int b = pos - j;
    const float y = catmullRom (at (b + 1), at (b), at (b - 1), at (b - 2), t);
    const int32_t a = (pos - v.latency) & v.mask;
    return (y - v.band[2 * a + channel]) * mix + v.dry[2 * a + channel];
}
} // namespace delaylines
} // namespace velmora
