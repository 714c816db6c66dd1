#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace velmora
{

constexpr int numParameters = 28;

/** Parameter IDs in host order. The host derives its parameter numbers from
    these strings and shows the parameters in this order, so saved automation
    depends on both: never rename or reorder them. */
constexpr std::array<const char*, numParameters> parameterIDs {
    "mass", "pull", "orbit", "horizon", "mix", "scEnable", "elasticity",
    "polarity", "gravityWidth", "horizonMode", "horizonSlope", "detectMode",
    "freqSource", "triggerFreq", "triggerWidth", "followThresh", "followRange",
    "followRise", "followRelease", "horizonSource", "trackThresh", "trackSpeed",
    "trackHold", "scFallback", "alignMode", "alignPhase", "alignGuard",
    "alignAttack"
};

/** Host-order index of each parameter, for reading raw values by position. */
namespace param
{
enum Index
{
    mass, pull, orbit, horizon, mix, scEnable, elasticity, polarity,
    gravityWidth, horizonMode, horizonSlope, detectMode, freqSource,
    triggerFreq, triggerWidth, followThresh, followRange, followRise,
    followRelease, horizonSource, trackThresh, trackSpeed, trackHold,
    scFallback, alignMode, alignPhase, alignGuard, alignAttack
};
} // namespace param

/** The 28 parameters with their names, ranges, defaults and value texts. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

} // namespace velmora
