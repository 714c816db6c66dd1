#pragma once

// The stereo path runs both channels side by side in the two low lanes of
// SSE registers; each lane does exactly the one-channel path's operations
// in the same order, so the results are the same bits.

#include "engine/Crossover.h"
#include "engine/DelayLines.h"
#include "engine/Lanes.h"

#include <emmintrin.h>

namespace velmora::stereo
{
VELMORA_INLINE __m128 pair (float left, float right) noexcept
{
    return _mm_unpacklo_ps (_mm_set_ss (left), _mm_set_ss (right));
}

VELMORA_INLINE float leftOf (__m128 v) noexcept
{
    return _mm_cvtss_f32 (v);
}

VELMORA_INLINE float rightOf (__m128 v) noexcept
{
    return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1));
}

// The two channels' samples of one slot of an interleaved line.
VELMORA_INLINE __m128 loadSlot (const float* line, int32_t slot) noexcept
{
    return _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (line + 2 * slot));
}

VELMORA_INLINE void storeSlot (float* line, int32_t slot, __m128 v) noexcept
{
    _mm_storel_pi (reinterpret_cast<__m64*> (line + 2 * slot), v);
}

// Both channels' crossover stages, states in registers for the block.
struct CrossoverLanes
{
    __m128 stage1Ic1, stage1Ic2, stage2Ic1, stage2Ic2;
    __m128 a1, a2, a3, k;

    VELMORA_INLINE void loadStates (const Crossover& c) noexcept
    {
        stage1Ic1 = pair (c.stage1[0].ic1eq, c.stage1[1].ic1eq);
        stage1Ic2 = pair (c.stage1[0].ic2eq, c.stage1[1].ic2eq);
        stage2Ic1 = pair (c.stage2[0].ic1eq, c.stage2[1].ic1eq);
        stage2Ic2 = pair (c.stage2[0].ic2eq, c.stage2[1].ic2eq);
    }

    VELMORA_INLINE void loadCoefficients (const SvfCoefficients& c) noexcept
    {
        a1 = _mm_set1_ps (c.a1);
        a2 = _mm_set1_ps (c.a2);
        a3 = _mm_set1_ps (c.a3);
        k = _mm_set1_ps (c.k);
    }

    VELMORA_INLINE void storeStates (Crossover& c) const noexcept
    {
        c.stage1[0] = { leftOf (stage1Ic1), leftOf (stage1Ic2) };
        c.stage1[1] = { rightOf (stage1Ic1), rightOf (stage1Ic2) };
        c.stage2[0] = { leftOf (stage2Ic1), leftOf (stage2Ic2) };
        c.stage2[1] = { rightOf (stage2Ic1), rightOf (stage2Ic2) };
    }

    VELMORA_INLINE void flush() noexcept
    {
        stage1Ic1 = lanes::flushTiny (stage1Ic1);
        stage1Ic2 = lanes::flushTiny (stage1Ic2);
        stage2Ic1 = lanes::flushTiny (stage2Ic1);
        stage2Ic2 = lanes::flushTiny (stage2Ic2);
    }

    // One trapezoidal SVF step and the output selection, as svf::step and
    // Crossover::select do for one channel.
    VELMORA_INLINE __m128 stage (__m128& ic1eq, __m128& ic2eq, int32_t mode, __m128 x) const noexcept
    {
        const __m128 two = _mm_set1_ps (2.0f);
        const __m128 xMinusIc2 = _mm_sub_ps (x, ic2eq);
        const __m128 y1 = _mm_add_ps (_mm_mul_ps (a1, ic1eq), _mm_mul_ps (a2, xMinusIc2));
        const __m128 y2 = _mm_add_ps (_mm_add_ps (_mm_mul_ps (a2, ic1eq), ic2eq), _mm_mul_ps (a3, xMinusIc2));
        ic1eq = _mm_sub_ps (_mm_mul_ps (two, y1), ic1eq);
        ic2eq = _mm_sub_ps (_mm_mul_ps (two, y2), ic2eq);
        if (mode == HorizonMode::band)
            return _mm_mul_ps (k, y1);
        if (mode == HorizonMode::high)
            return _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (k, y1)), y2);
        return y2;
    }

    VELMORA_INLINE __m128 process (int32_t mode, bool twoStages, __m128 x) noexcept
    {
        const __m128 out1 = stage (stage1Ic1, stage1Ic2, mode, x);
        const __m128 out2 = stage (stage2Ic1, stage2Ic2, mode, out1);
        return twoStages ? out2 : out1;
    }
};

// Writes both channels' dry sample and band into `slot`, then reads the
// band back at each channel's delay with Catmull-Rom interpolation (see
// delaylines::writeAndRead) and mixes the difference into the aligned dry
// input.
VELMORA_INLINE __m128 writeAndRead (const DelayLines::View& v, int32_t slot, __m128 input, __m128 band,
                                    float delayL, float delayR, float mix) noexcept
{
    storeSlot (v.dry, slot, input);
    storeSlot (v.band, slot, band);

    const int jL = static_cast<int> (delayL);
    const int jR = static_cast<int> (delayR);
    const __m128 t = pair (delayL - static_cast<float> (jL), delayR - static_cast<float> (jR));
    const int32_t bL = slot - jL, mask = v.mask;
    __m128 p0, p1, p2, p3;
    if (jL == jR)
    {
        p0 = loadSlot (v.band, (bL + 1) & mask);
        p1 = loadSlot (v.band, bL & mask);
        p2 = loadSlot (v.band, (bL - 1) & mask);
        p3 = loadSlot (v.band, (bL - 2) & mask);
    }
    else
    {
        // Each channel's own samples: the left lane from one slot, the
        // right lane from the other.
        const int32_t bR = slot - jR;
        p0 = _mm_move_ss (loadSlot (v.band, (bR + 1) & mask), loadSlot (v.band, (bL + 1) & mask));
        p1 = _mm_move_ss (loadSlot (v.band, bR & mask), loadSlot (v.band, bL & mask));
        p2 = _mm_move_ss (loadSlot (v.band, (bR - 1) & mask), loadSlot (v.band, (bL - 1) & mask));
        p3 = _mm_move_ss (loadSlot (v.band, (bR - 2) & mask), loadSlot (v.band, (bL - 2) & mask));
    }
    const __m128 half = _mm_set1_ps (0.5f);
    const __m128 c1 = _mm_mul_ps (_mm_sub_ps (p2, p0), half);
    const __m128 c2 = _mm_sub_ps (_mm_add_ps (_mm_sub_ps (p0, _mm_mul_ps (_mm_set1_ps (2.5f), p1)), _mm_mul_ps (_mm_set1_ps (2.0f), p2)),
                                  _mm_mul_ps (half, p3));
    const __m128 c3 = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (p3, p0), half), _mm_mul_ps (_mm_sub_ps (p1, p2), _mm_set1_ps (1.5f)));
    const __m128 y = _mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (c3, t), c2), t), c1), t), p1);

    const int32_t a = (slot - v.latency) & mask;
    return _mm_add_ps (_mm_mul_ps (_mm_sub_ps (y, loadSlot (v.band, a)), _mm_set1_ps (mix)), loadSlot (v.dry, a));
}
} // namespace velmora::stereo
