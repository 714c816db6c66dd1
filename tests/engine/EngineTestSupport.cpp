/*
 * Shared helpers for the engine tests. They map a detector mode onto parameter settings and build
 * prepared engines. They drive an engine block by block over a demo signal, collecting its output,
 * its analysis frames and its tracked frequency. They also compare floats and frames bit for bit.
 */
#include "EngineTestSupport.h"

#include "engine/Modes.h"

#include <algorithm>
#include <cstring>

namespace velmora::test
{
// Only Hit selects the Hit detector, and every other mode selects Follow. The horizon source is
// changed only for Auto-Track and Phase Align, and otherwise keeps whatever p held.
Parameters withMode (Parameters p, DetectorMode mode)
{
    p.detectMode = mode == DetectorMode::hit ? DetectMode::hit : DetectMode::follow;
    p.freqSource = mode == DetectorMode::followManual ? FreqSource::manual : FreqSource::autoTrack;
    if (mode == DetectorMode::autoTrack || mode == DetectorMode::phaseAlign)
        p.horizonSource = HorizonSource::follow;
    p.alignMode = mode == DetectorMode::phaseAlign ? AlignMode::quadrature : AlignMode::off;
    return p;
}

Run runInBlocks (GravityEngine& engine, const Parameters& params, const DemoAudio& audio,
                 bool withSidechain, const std::function<int()>& nextBlock)
{
    // Wraps params in a getter that returns the same reference for every block.
    return runInBlocks (engine, audio, withSidechain, nextBlock, [&params] () -> const Parameters& { return params; });
}

Run runInBlocks (GravityEngine& engine, const DemoAudio& audio, bool withSidechain,
                 const std::function<int()>& nextBlock,
                 const std::function<const Parameters&()>& nextParameters)
{
    // The output starts as a copy of the input, which process then overwrites in place block by
    // block.
    Run run;
    run.left = audio.left;
    run.right = audio.right;
    const int total = static_cast<int> (audio.left.size());
    for (int start = 0; start < total;)
    {
        // The last block is shortened to what remains: 1000 samples in blocks of 512 run as 512,
        // then 488. The loop advances only by what nextBlock returns.
        const int n = std::min (nextBlock(), total - start);
        float* main[] = { run.left.data() + start, run.right.data() + start };
        const float* side[] = { audio.kick.data() + start };
        engine.setParameters (nextParameters());
        engine.process (main, 2, withSidechain ? side : nullptr, withSidechain ? 1 : 0, n);
        // getFrames holds only the frames of the latest call, so they are appended here to collect
        // the whole run.
        run.frames.insert (run.frames.end(), engine.getFrames(), engine.getFrames() + engine.getNumFrames());
        run.trackedFreqAfterBlock.push_back (engine.getTrackedFreq());
        start += n;
    }
    return run;
}

std::unique_ptr<GravityEngine> makePreparedEngine (const Parameters& params, double sampleRate, int channels)
{
    auto engine = std::make_unique<GravityEngine>();
    engine->setParameters (params);
    // The parameters are in place before prepare runs.
    engine->prepare (sampleRate, channels);
    return engine;
}

bool sameBits (float a, float b)
{
    // Compares bit patterns, unlike ==. So +0 and -0 differ, and NaNs with identical bits match.
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

bool sameFrames (const AnalysisFrame& a, const AnalysisFrame& b)
{
    return sameBits (a.detector, b.detector) && sameBits (a.offsetMs, b.offsetMs)
        && sameBits (a.playbackRate, b.playbackRate) && sameBits (a.level, b.level)
        && sameBits (a.frequencyHz, b.frequencyHz) && sameBits (a.sumChangeDb, b.sumChangeDb);
}
} // namespace velmora::test
