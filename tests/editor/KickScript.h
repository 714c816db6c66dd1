#pragma once

#include "editor/GravityWellComponent.h"

#include <cmath>

namespace velmora::test
{
/** One kick as the engine reports it, one analysis frame per 256 samples at
    48 kHz: the detector jumps to 1 on the third frame and decays, the
    spring swings out to about +12.6 ms and rings back, and the playback
    rate follows its velocity. The same numbers on every run. */
class KickScript
{
public:
    AnalysisFrame next()
    {
        constexpr double frameSeconds = 256.0 / 48000.0;
        constexpr int substeps = 16;
        constexpr double w0 = 40.0, damping = 0.35, reachMs = 14.0;

        const auto t = (frameIndex - 2) * frameSeconds;
        const auto detector = frameIndex >= 2 ? std::exp (-t / 0.09) : 0.0;
        for (int s = 0; s < substeps; ++s)
        {
            const auto h = frameSeconds / substeps;
            velocity += (w0 * w0 * (reachMs * detector - position) - 2.0 * damping * w0 * velocity) * h;
            position += velocity * h;
        }
        ++frameIndex;

        AnalysisFrame frame;
        frame.detector = static_cast<float> (detector);
        frame.offsetMs = static_cast<float> (position);
        frame.playbackRate = static_cast<float> (1.0 - velocity * 0.001);
        return frame;
    }

    /** One display refresh at 60 Hz: the three frames that arrived, then
        the animation step on a clock that advances 1/60 s a call. */
    void refresh (GravityWellComponent& well)
    {
        AnalysisFrame frames[3];
        for (auto& frame : frames)
            frame = next();
        well.pushFrames (frames, 3);
        well.advanceAnimation (clockMs += 1000.0 / 60.0);
    }

    /** A refresh in which no frame arrived. */
    void idle (GravityWellComponent& well) { well.advanceAnimation (clockMs += 1000.0 / 60.0); }

private:
    int frameIndex = 0;
    double position = 0.0; // ms
    double velocity = 0.0; // ms per second
    double clockMs = 5000.0;
};
} // namespace velmora::test
