#pragma once

#include <cstdint>

namespace velmora
{
// Samples between the control-rate updates: crossover coefficients with
// the denormal flush, the Follow tick with the tracker, the phase-align
// analysis.
constexpr int32_t kControlTick = 16;

// Samples between two analysis frames, and the frames one call keeps.
constexpr int32_t kFrameInterval = 256;
constexpr int kMaxAnalysisFrames = 128;

// Input samples (and recursive states) smaller than this are silence.
constexpr float kDenormalFloor = 1e-18f;
// Input samples this large are treated as broken and silenced as well.
constexpr float kInputCeiling = 1e9f;

// The plug-in's latency, and the longest delay the lines must hold: the
// latency plus the largest spring offset, with a little room.
constexpr double kLatencySeconds = 18 * 0.001;
constexpr double kDelayLineSeconds = 0.05;
constexpr int32_t kDelayLineSpareSamples = 8;

// Glide times of the smoothed parameters.
constexpr double kParameterGlideSeconds = 0.02;
constexpr double kHorizonGlideSeconds = 0.01;

// Frequencies the crossover, the trigger band and the tracker stay within.
constexpr float kLowestFrequencyHz = 20.0f;
constexpr float kHighestFrequencyHz = 20000.0f;
// Filters are never tuned above this fraction of the sample rate, where the
// warped tangent runs away.
constexpr float kHighestFrequencyRatio = 0.45f;

// The spring's offset range in ms: normal swings, and phase alignment (which
// may delay the band further to reach a later phase).
struct OffsetLimits
{
    float lowestMs, highestMs;
};
constexpr OffsetLimits kSwingOffset { -16.0f, 16.0f };
constexpr OffsetLimits kAlignOffset { -16.0f, 28.0f };

constexpr float kTwoPiF = 6.2831855f;
constexpr float kPiF = 3.1415927f;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
} // namespace velmora
