/*
 * Clamps every incoming parameter into its range, with NaN taking the default. It stores the
 * result as the target, then passes the derived values on to the follower, the tracker and the
 * springs. These calls read target, so they must come after the assignment.
 */
#include "engine/GravityEngine.h"
#include "engine/OnePole.h"

#include <cmath>

namespace velmora
{
namespace
{
// NaN takes the default; infinities end up on the bounds like any other
// out-of-range value.
float sanitise (float value, float fallback, float lo, float hi) noexcept
{
    // A NaN becomes the fallback and then still passes through the bounds checks below.
    if (std::isnan (value))
        value = fallback;
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

// A choice index clamped to the choices there are.
int32_t sanitise (int32_t value, int32_t count) noexcept
{
    // Example with count 3: -1 becomes 0, 5 becomes 2, and 1 stays 1.
    return value < 0 ? 0 : (value >= count ? count - 1 : value);
}

// Switches are off (0) or on (1).
constexpr int32_t kSwitchPositions = 2;
} // namespace

void GravityEngine::setParameters (const Parameters& newParameters) noexcept
{
    // A default-constructed Parameters supplies the fallback for every NaN field.
    const Parameters d;
    Parameters p = newParameters;

    // Fields are clamped into a local copy, so target never holds an unclamped value.
    p.mass = sanitise (p.mass, d.mass, 0.0f, 1.0f);
    p.pull = sanitise (p.pull, d.pull, 0.0f, 1.0f);
    p.orbit = sanitise (p.orbit, d.orbit, 10.0f, 3000.0f);
    p.horizon = sanitise (p.horizon, d.horizon, kLowestFrequencyHz, kHighestFrequencyHz);
    p.mix = sanitise (p.mix, d.mix, 0.0f, 1.0f);
    // The sign bit alone would call -0.0 Infall; the comparison keeps it Outfall
    // and sends NaN to Infall.
    p.polarity = p.polarity >= 0.0f ? 1.0f : -1.0f;
    p.elasticity = sanitise (p.elasticity, d.elasticity, 0.12f, 0.9f);
    p.gravityWidth = sanitise (p.gravityWidth, d.gravityWidth, 0.0f, 1.0f);
    p.horizonMode = sanitise (p.horizonMode, HorizonMode::count);
    p.horizonSlope = sanitise (p.horizonSlope, HorizonSlope::count);
    p.detectMode = sanitise (p.detectMode, DetectMode::count);
    p.freqSource = sanitise (p.freqSource, FreqSource::count);
    p.triggerFreq = sanitise (p.triggerFreq, d.triggerFreq, kLowestFrequencyHz, kHighestFrequencyHz);
    p.triggerWidth = sanitise (p.triggerWidth, d.triggerWidth, 0.5f, 4.0f);
    p.followThresh = sanitise (p.followThresh, d.followThresh, -90.0f, 0.0f);
    p.followRange = sanitise (p.followRange, d.followRange, 6.0f, 90.0f);
    // followRise and alignGuard are switches, so any value other than 0 or 1 is pushed to the
    // nearer end.
    p.followRise = sanitise (p.followRise, kSwitchPositions);
    p.followRelease = sanitise (p.followRelease, d.followRelease, 5.0f, 500.0f);
    p.horizonSource = sanitise (p.horizonSource, HorizonSource::count);
    p.trackThresh = sanitise (p.trackThresh, d.trackThresh, -90.0f, 0.0f);
    p.trackSpeed = sanitise (p.trackSpeed, d.trackSpeed, 0.1f, 100.0f);
    p.trackHold = sanitise (p.trackHold, d.trackHold, 0.0f, 1000.0f);
    p.alignMode = sanitise (p.alignMode, AlignMode::count);
    p.alignPhase = sanitise (p.alignPhase, d.alignPhase, -180.0f, 180.0f);
    p.alignGuard = sanitise (p.alignGuard, kSwitchPositions);
    p.alignAttack = sanitise (p.alignAttack, AlignAttack::count);
    target = p;

    // The release time in milliseconds becomes a one-pole coefficient at the engine's current
    // sample rate.
    follow.setReleaseCoefficient (onepole::coefficientMs (target.followRelease, sampleRate));
    tracker.setParameters (target.trackThresh, target.trackHold, sampleRate);
    springs.setParameters (target.orbit, target.gravityWidth, target.elasticity, target.alignAttack);
    // The log2 of the trigger frequency is worked out here, once per parameter change, rather than
    // in the sample loop.
    manualTargetLog2 = maths::log2 (target.triggerFreq);
}
} // namespace velmora
