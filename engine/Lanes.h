#pragma once

// Small helpers for code that runs several independent values side by side
// in the lanes of an SSE register. Every lane does exactly the operations of
// the scalar form, in the same order, so the results are the same bits.

#include "engine/EngineConstants.h"
#include "engine/Maths.h"

#include <emmintrin.h>

namespace velmora::lanes
{
VELMORA_INLINE __m128 broadcast (float x) noexcept
{
    return _mm_set1_ps (x);
}

VELMORA_INLINE __m128 absolute (__m128 v) noexcept
{
    return _mm_and_ps (v, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)));
}

// Per lane: `whenTrue` where the mask is set, else `whenFalse`.
VELMORA_INLINE __m128 select (__m128 mask, __m128 whenTrue, __m128 whenFalse) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, whenTrue), _mm_andnot_ps (mask, whenFalse));
}

// y += (x - y) * c, lane by lane.
VELMORA_INLINE __m128 glide (__m128 y, __m128 x, __m128 c) noexcept
{
    return _mm_add_ps (y, _mm_mul_ps (_mm_sub_ps (x, y), c));
}

// Envelope followers: rise where the input exceeds the envelope, else fall.
VELMORA_INLINE __m128 follow (__m128 envelope, __m128 input, __m128 rise, __m128 fall) noexcept
{
    return glide (envelope, input, select (_mm_cmpgt_ps (input, envelope), rise, fall));
}

// Lanes whose magnitude is below the denormal floor become zero.
VELMORA_INLINE __m128 flushTiny (__m128 v) noexcept
{
    return _mm_andnot_ps (_mm_cmplt_ps (absolute (v), broadcast (kDenormalFloor)), v);
}

template <int Lane>
VELMORA_INLINE float lane (__m128 v) noexcept
{
    if constexpr (Lane == 0)
        return _mm_cvtss_f32 (v);
    else
        return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (Lane, Lane, Lane, Lane)));
}
} // namespace velmora::lanes
