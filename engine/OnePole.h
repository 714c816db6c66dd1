#pragma once

#include "engine/Maths.h"

namespace velmora::onepole
{
// Coefficient c of the follower y += (x - y) * c for a time constant of
// `seconds` at `rate` updates per second. Worked in double so that every
// rate and time constant lands on the same float.
inline float coefficient (double seconds, double rate) noexcept
{
    return static_cast<float> (1.0 - maths::exp (-1.0 / (seconds * rate)));
}

// Same for a time constant given in milliseconds.
inline float coefficientMs (double milliseconds, double rate) noexcept
{
    return static_cast<float> (1.0 - maths::exp (-1.0 / (milliseconds * 0.001 * rate)));
}

// Envelope follower: rises with one coefficient, falls with the other.
inline void follow (float& envelope, float input, float riseCoef, float fallCoef) noexcept
{
    envelope += (input - envelope) * (input > envelope ? riseCoef : fallCoef);
}
} // namespace velmora::onepole
