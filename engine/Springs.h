#pragma once

#include "engine/Denormals.h"
#include "engine/EngineConstants.h"
#include "engine/EngineTuning.h"
#include "engine/Maths.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
// A spring's delay offset (ms, positive lengthens the delay) and its rate of
// change (ms per second).
struct SpringState
{
    float positionMs = 0.0f, velocity = 0.0f;
};

// What one spring's step needs, for the block: (w * w) and ((z + z) * w)
// while the swing grows (at least the minimum rate, the attack damping) and
// while it returns (the spring's own rate, Elasticity).
struct SpringMotion
{
    float growW2, growZW, returnW2, returnZW;
};

// Semi-implicit Euler step of x'' = w^2 (target - x) - 2 z w x'. The tanh
// keeps the velocity (and with it the pitch bend) below vmax however hard
// the spring is kicked. The clamp on the position leaves the velocity alone.
VELMORA_INLINE SpringState stepSpring (SpringState s, float target, bool growing, const SpringMotion& m,
                                       float vmax, float dt, OffsetLimits limits) noexcept
{
    const float w2 = growing ? m.growW2 : m.returnW2;
    const float zw = growing ? m.growZW : m.returnZW;
    const float acc = (target - s.positionMs) * w2 - zw * s.velocity;
    const float unlimited = (s.velocity + acc * dt) / vmax;
    const float v = vmax * maths::tanh (unlimited);
    const float moved = s.positionMs + v * dt;
    const float position = moved < limits.lowestMs ? limits.lowestMs : (moved > limits.highestMs ? limits.highestMs : moved);
    return { position, v };
}

// Out fast and well damped, back with the user's Orbit and Elasticity.
VELMORA_INLINE bool swingGrows (float target, SpringState s) noexcept
{
    return std::fabs (target) > std::fabs (s.positionMs);
}

// The two channels' springs with their rates. The right one is slowed by
// Gravity Width; at width 0 it repeats the left one.
class Springs
{
public:
    SpringState left, right;

    void prepare (float invSampleRate) noexcept
    {
        dt = invSampleRate;
        minAttackRate = kTuning.minAttackHz * kTwoPiF;
        left = right = {};
    }

    void setParameters (float orbit, float gravityWidth, float elasticity, int32_t alignAttack) noexcept
    {
        static constexpr float alignAttackHz[] = { 40.0f, 70.0f, 110.0f };
        returnDamping = elasticity;
        rateL = 4.0f / (orbit * kTuning.orbitScale * 0.001f);
        rateR = rateL / (gravityWidth * 0.08f + 1.0f);
        alignAttackRate = alignAttackHz[alignAttack] * kTwoPiF;
    }

    // While aligning, the swing grows with at least the Align Attack rate.
    SpringMotion motion (float rate, bool aligning) const noexcept
    {
        const float grow = std::max (rate, aligning ? alignAttackRate : minAttackRate);
        return { grow * grow, (kTuning.attackDamping + kTuning.attackDamping) * grow,
                 rate * rate, (returnDamping + returnDamping) * rate };
    }

    // States below the denormal floor go to zero, and a spring all but at
    // rest is put at rest.
    VELMORA_INLINE static void flush (SpringState& leftState, SpringState& rightState) noexcept
    {
        flushTiny (leftState.positionMs, leftState.velocity, rightState.positionMs, rightState.velocity);
        settle (leftState);
        settle (rightState);
    }

    // A spring within a nanosecond of rest and slower than a microsecond per
    // second moves nothing anyone could hear. Left alone it would creep toward
    // zero for seconds (minutes at a long Orbit and low Elasticity) before its
    // states fall below the denormal floor, stepping the spring all the while;
    // the flush puts it at rest instead.
    static constexpr float kRestOffsetMs = 1e-6f, kRestVelocity = 1e-3f;

    static void settle (SpringState& s) noexcept
    {
        if (std::fabs (s.positionMs) < kRestOffsetMs && std::fabs (s.velocity) < kRestVelocity)
            s = {};
    }

    float dt = static_cast<float> (1.0 / 44100.0);
    float rateL = 0.0f, rateR = 0.0f;
    float minAttackRate = 0.0f, alignAttackRate = 0.0f;
    float returnDamping = 0.3f;
};
} // namespace velmora
