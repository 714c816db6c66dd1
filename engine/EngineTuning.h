#pragma once

namespace velmora
{
// The engine's fixed voicing constants.
struct EngineTuning
{
    float orbitScale;
    float attackDamping;
    float minAttackHz;
    float hitThreshold;
    float rearmThreshold;
    float onsetFloor;
    float onsetOffset;
    float fastOnsetMs;
    float slowOnsetMs;
    float hitDecayMs;
};

constexpr EngineTuning kTuning = {
    // Orbit is the spring's undamped period: (pi/2) * orbitScale == 1.
    0.63661977f,
    // Well damped on the way out so a kick gives one swing, not a wobble.
    0.8f,
    // The per-sample tanh limiter drags hard on the velocity, so the
    // outward swing needs a stiff spring to reach its excursion within
    // about 50 ms, i.e. while the kick still sounds.
    40.0f,
    // Latch only clear onsets; re-arm once the onset has really faded.
    0.5f, 0.2f,
    // About -60 dB: below it the onset is not normalised up from noise.
    0.001f,
    // Ignores the slight fast/slow gap of a sustained note.
    0.1f,
    // The fast follower tracks a kick's attack, the slow one its body.
    1.5f, 30.0f,
    // Shorter than any useful Orbit, so the spring, not the detector,
    // shapes the way back.
    25.0f,
};
} // namespace velmora
