#pragma once

// The channels' trip through the delay lines; included by Process.cpp only.

#include "engine/Crossover.h"
#include "engine/GravityEngine.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMORA_STEREO_WARP_SSE 1
#else
#define VELMORA_STEREO_WARP_SSE 0
#endif

namespace velmora
{
namespace delaylines
{
// Reads the band back `readDelay` samples (latency plus the spring's
// offset) ago and returns the latency-delayed input plus the mixed-in
// difference between the moved band and its latency-aligned copy. With the
// spring at rest that difference is exactly zero, so the output is the
// input delayed to the bit.
inline float read (const float* dry, const float* bandLine, int32_t writePos, int32_t delayMask,
                   int32_t latencySamples, float readDelay, float mix) noexcept
{
    // Catmull-Rom from the sample j old (p1) toward the one j + 1 old (p2).
    const int j = static_cast<int> (readDelay);
    const float t = readDelay - static_cast<float> (j);
    const int b = writePos - j;
    const float p0 = bandLine[(b + 1) & delayMask];
    const float p1 = bandLine[b & delayMask];
    const float p2 = bandLine[(b - 1) & delayMask];
    const float p3 = bandLine[(b - 2) & delayMask];
    const float c1 = (p2 - p0) * 0.5f;
    const float c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const float c3 = (p3 - p0) * 0.5f + (p1 - p2) * 1.5f;
    const float y = ((c3 * t + c2) * t + c1) * t + p1;

    const int a = (writePos - latencySamples) & delayMask;
    return (y - bandLine[a]) * mix + dry[a];
}
} // namespace delaylines

// Runs the deferred samples channel by channel; each channel's states and
// lines are its own, so the order between channels does not matter. States
// and coefficients are copied into locals because the stores into the lines
// would otherwise make the compiler reload them for every sample.
inline void GravityEngine::runPendingWarp (float* const* main, int numChannelsToRun, PendingWarp& pending) noexcept
{
    const int count = pending.count;
    if (count == 0)
        return;
#if VELMORA_STEREO_WARP_SSE
    if (numChannelsToRun == 2)
    {
        runPendingWarpStereo (main, pending);
        return;
    }
#endif
    const SvfCoefficients coefs = crossover;
    const int32_t mode = activeHorizonMode;
    const int32_t slope = activeHorizonSlope;
    const int32_t mask = delayMask;
    const int32_t latency = latencySamples;
    for (int ch = 0; ch < numChannelsToRun; ++ch)
    {
        ChannelState& channel = channels[ch];
        float* const dry = channel.dryLine.data();
        float* const bandLine = channel.bandLine.data();
        SvfState stage1 = channel.stage1;
        SvfState stage2 = channel.stage2;
        float* const out = main[ch] + pending.start;
        int32_t position = writePos;
        for (int k = 0; k < count; ++k)
        {
            const float input = pending.input[ch][k];
            dry[position] = input;
            bandLine[position] = crossover::process (stage1, stage2, coefs, mode, slope, input);
            out[k] = delaylines::read (dry, bandLine, position, mask, latency, pending.readDelay[ch][k], pending.mix[k]);
            position = (position + 1) & mask;
        }
        channel.stage1 = stage1;
        channel.stage2 = stage2;
    }
    writePos = (writePos + count) & delayMask;
    pending.count = 0;
}

#if VELMORA_STEREO_WARP_SSE
namespace delaylines
{
inline __m128 pair (float left, float right) noexcept
{
    return _mm_unpacklo_ps (_mm_set_ss (left), _mm_set_ss (right));
}

inline float rightOf (__m128 v) noexcept
{
    return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1));
}

// One trapezoidal SVF step and the crossover's output selection, as in
// svf::step and crossover::select, for the channels in lanes 0 and 1.
inline __m128 crossoverStage (__m128& ic1eq, __m128& ic2eq, __m128 a1, __m128 a2, __m128 a3, __m128 k,
                              int32_t mode, __m128 x) noexcept
{
    const __m128 two = _mm_set1_ps (2.0f);
    const __m128 xMinusIc2 = _mm_sub_ps (x, ic2eq);
    const __m128 y1 = _mm_add_ps (_mm_mul_ps (a1, ic1eq), _mm_mul_ps (a2, xMinusIc2));
    const __m128 y2 = _mm_add_ps (_mm_add_ps (_mm_mul_ps (a2, ic1eq), ic2eq), _mm_mul_ps (a3, xMinusIc2));
    ic1eq = _mm_sub_ps (_mm_mul_ps (two, y1), ic1eq);
    ic2eq = _mm_sub_ps (_mm_mul_ps (two, y2), ic2eq);
    if (mode == crossover::band)
        return _mm_mul_ps (k, y1);
    if (mode == crossover::high)
        return _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (k, y1)), y2);
    return y2;
}
} // namespace delaylines

// The stereo case with both channels side by side in vector lanes: each
// lane does exactly the scalar path's operations in the same order.
inline void GravityEngine::runPendingWarpStereo (float* const* main, PendingWarp& pending) noexcept
{
    using delaylines::pair;
    using delaylines::rightOf;

    const int count = pending.count;
    const __m128 a1 = _mm_set1_ps (crossover.a1);
    const __m128 a2 = _mm_set1_ps (crossover.a2);
    const __m128 a3 = _mm_set1_ps (crossover.a3);
    const __m128 k = _mm_set1_ps (crossover.k);
    const int32_t mode = activeHorizonMode;
    const bool twoStages = activeHorizonSlope == 1;
    const int32_t mask = delayMask;
    const int32_t latency = latencySamples;

    ChannelState& left = channels[0];
    ChannelState& right = channels[1];
    float* const dryL = left.dryLine.data();
    float* const dryR = right.dryLine.data();
    float* const bandL = left.bandLine.data();
    float* const bandR = right.bandLine.data();
    __m128 stage1Ic1 = pair (left.stage1.ic1eq, right.stage1.ic1eq);
    __m128 stage1Ic2 = pair (left.stage1.ic2eq, right.stage1.ic2eq);
    __m128 stage2Ic1 = pair (left.stage2.ic1eq, right.stage2.ic1eq);
    __m128 stage2Ic2 = pair (left.stage2.ic2eq, right.stage2.ic2eq);
    float* const outL = main[0] + pending.start;
    float* const outR = main[1] + pending.start;

    const __m128 half = _mm_set1_ps (0.5f);
    const __m128 two = _mm_set1_ps (2.0f);
    const __m128 twoAndAHalf = _mm_set1_ps (2.5f);
    const __m128 oneAndAHalf = _mm_set1_ps (1.5f);

    int32_t position = writePos;
    for (int s = 0; s < count; ++s)
    {
        const float inL = pending.input[0][s];
        const float inR = pending.input[1][s];
        const __m128 x = pair (inL, inR);
        const __m128 out1 = delaylines::crossoverStage (stage1Ic1, stage1Ic2, a1, a2, a3, k, mode, x);
        const __m128 out2 = delaylines::crossoverStage (stage2Ic1, stage2Ic2, a1, a2, a3, k, mode, out1);
        const __m128 band = twoStages ? out2 : out1;
        dryL[position] = inL;
        dryR[position] = inR;
        bandL[position] = _mm_cvtss_f32 (band);
        bandR[position] = rightOf (band);

        // Catmull-Rom from the sample j old (p1) toward the one j + 1 old (p2).
        const float delayL = pending.readDelay[0][s];
        const float delayR = pending.readDelay[1][s];
        const int jL = static_cast<int> (delayL);
        const int jR = static_cast<int> (delayR);
        const __m128 t = pair (delayL - static_cast<float> (jL), delayR - static_cast<float> (jR));
        const int bL = position - jL;
        const int bR = position - jR;
        const __m128 p0 = pair (bandL[(bL + 1) & mask], bandR[(bR + 1) & mask]);
        const __m128 p1 = pair (bandL[bL & mask], bandR[bR & mask]);
        const __m128 p2 = pair (bandL[(bL - 1) & mask], bandR[(bR - 1) & mask]);
        const __m128 p3 = pair (bandL[(bL - 2) & mask], bandR[(bR - 2) & mask]);
        const __m128 c1 = _mm_mul_ps (_mm_sub_ps (p2, p0), half);
        const __m128 c2 = _mm_sub_ps (_mm_add_ps (_mm_sub_ps (p0, _mm_mul_ps (twoAndAHalf, p1)), _mm_mul_ps (two, p2)),
                                      _mm_mul_ps (half, p3));
        const __m128 c3 = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (p3, p0), half), _mm_mul_ps (_mm_sub_ps (p1, p2), oneAndAHalf));
        const __m128 y = _mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (c3, t), c2), t), c1), t), p1);

        const int a = (position - latency) & mask;
        const __m128 out = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (y, pair (bandL[a], bandR[a])), _mm_set1_ps (pending.mix[s])),
                                       pair (dryL[a], dryR[a]));
        outL[s] = _mm_cvtss_f32 (out);
        outR[s] = rightOf (out);
        position = (position + 1) & mask;
    }

    left.stage1 = { _mm_cvtss_f32 (stage1Ic1), _mm_cvtss_f32 (stage1Ic2) };
    right.stage1 = { rightOf (stage1Ic1), rightOf (stage1Ic2) };
    left.stage2 = { _mm_cvtss_f32 (stage2Ic1), _mm_cvtss_f32 (stage2Ic2) };
    right.stage2 = { rightOf (stage2Ic1), rightOf (stage2Ic2) };
    writePos = position;
    pending.count = 0;
}
#endif
} // namespace velmora
