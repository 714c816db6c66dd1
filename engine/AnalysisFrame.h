#pragma once

namespace velmora
{
// One snapshot of the engine for the display, taken every 256 samples.
// Default-constructed it is the neutral frame the display starts from.
struct AnalysisFrame
{
    float detector = 0.0f;     // detector value driving the spring, 0..1
    float offsetMs = 0.0f;     // left channel's delay offset
    float playbackRate = 1.0f; // instantaneous speed of the warped band
    float level = 0.0f;        // detector input level
    float frequencyHz = 55.0f; // trigger or tracked frequency
    float sumChangeDb = 0.0f;  // predicted low-end sum change (phase align only)
};
} // namespace velmora
