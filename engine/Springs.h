#pragma once

// The damped springs whose positions are the band's delay offsets; included
// by Process.cpp only, so both steps fold into the sample loop.

#include "engine/GravityEngine.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace springs
{
constexpr float kNormalMinMs = -16.0f, kNormalMaxMs = 16.0f;
constexpr float kAlignMinMs = -16.0f, kAlignMaxMs = 28.0f;

// A spring within a nanosecond of rest and slower than a microsecond per
// second moves nothing anyone could hear. Left alone it would creep toward
// zero for seconds (minutes at a long Orbit and low Elasticity) before its
// states fall below the denormal floor, stepping the spring all the while;
// the flush puts it at rest instead.
constexpr float kRestOffsetMs = 1e-6f, kRestVelocity = 1e-3f;

inline void settle (GravityEngine::SpringState& spring) noexcept
{
    if (std::fabs (spring.positionMs) < kRestOffsetMs && std::fabs (spring.velocity) < kRestVelocity)
        spring = {};
}

// Semi-implicit Euler step of x'' = w^2 (target - x) - 2 z w x'. The tanh
// keeps the velocity (and with it the pitch bend) below vmax however hard
// the spring is kicked. The clamp on the position leaves the velocity alone.
// Returns the new state as well, so a copy of it need not be read back from
// the two separate stores (which the processor cannot forward as one load).
inline GravityEngine::SpringState step (GravityEngine::SpringState& spring, float target, float w, float z,
                                       float vmax, float dt, float minMs, float maxMs) noexcept
{
    const float pos = spring.positionMs;
    const float acc = (target - pos) * (w * w) - ((z + z) * w) * spring.velocity;
    const float unlimited = (spring.velocity + acc * dt) / vmax;
    // A spring at rest stays at rest without paying for the libm call.
    const float v = vmax * (unlimited == 0.0f ? unlimited : tanhf (unlimited));
    const float moved = pos + v * dt;
    const float position = moved < minMs ? minMs : (moved > maxMs ? maxMs : moved);
    spring.velocity = v;
    spring.positionMs = position;
    return { position, v };
}
} // namespace springs

// Out fast and well damped, back with the user's Orbit and Elasticity.
inline GravityEngine::SpringState GravityEngine::stepSpring (SpringState& spring, float target, float rate, float vmax) const noexcept
{
    const bool growing = std::fabs (target) > std::fabs (spring.positionMs);
    const float w = growing ? std::max (rate, minAttackRate) : rate;
    const float z = growing ? tuning.attackDamping : returnDamping;
    return springs::step (spring, target, w, z, vmax, invSampleRate, springs::kNormalMinMs, springs::kNormalMaxMs);
}

// While the alignment gate is open the spring keeps chasing the target with
// the attack settings, even when the target moves back toward zero.
inline GravityEngine::SpringState GravityEngine::stepAlignSpring (SpringState& spring, float target, float rate, float vmax, bool gateOn) const noexcept
{
    const bool growing = gateOn || std::fabs (target) > std::fabs (spring.positionMs);
    const float w = growing ? std::max (rate, alignAttackRate) : rate;
    const float z = growing ? tuning.attackDamping : returnDamping;
    return springs::step (spring, target, w, z, vmax, invSampleRate, springs::kAlignMinMs, springs::kAlignMaxMs);
}
} // namespace velmora
