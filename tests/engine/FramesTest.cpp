/*
 * Tests how many analysis frames a process call yields. There is one per 256 samples, counted
 * across calls and capped at 128 per call. The tests also check what the frames hold before
 * prepare and under Follow Manual.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora
{
namespace
{
using test::Parameters;

// Feeds numSamples of a constant 0.1 in one mono call without a sidechain, and returns the frames
// that call produced.
int framesOfCall (GravityEngine& engine, int numSamples)
{
    std::vector<float> buffer (static_cast<size_t> (numSamples), 0.1f);
    float* main[] = { buffer.data() };
    engine.process (main, 1, nullptr, 0, numSamples);
    return engine.getNumFrames();
}

TEST (EngineFrames, OneFramePer256SamplesCountedAcrossCalls)
{
    auto engine = test::makePreparedEngine (Parameters {}, 48000.0, 1);
    EXPECT_EQ (framesOfCall (*engine, 300), 1); // at its 256th sample
    EXPECT_EQ (framesOfCall (*engine, 300), 1); // at its 212th sample
    EXPECT_EQ (framesOfCall (*engine, 100), 0); // samples 601..700
    EXPECT_EQ (framesOfCall (*engine, 100), 1); // sample 768 falls in 701..800
}

TEST (EngineFrames, ALongCallKeepsOnlyTheFirst128Frames)
{
    auto engine = test::makePreparedEngine (Parameters {}, 48000.0, 1);
    // 40000 samples would reach 156 frame points.
    EXPECT_EQ (framesOfCall (*engine, 40000), 128);
    // 40000 = 156 * 256 + 64: the rhythm carried on past the 128 frames.
    EXPECT_EQ (framesOfCall (*engine, 191), 0);
    EXPECT_EQ (framesOfCall (*engine, 1), 1);
}

TEST (EngineFrames, FramesStartNeutralAndShowTheState)
{
    // The engine is neither configured nor prepared yet, so its frames hold only their starting
    // values.
    GravityEngine engine;
    const AnalysisFrame& first = engine.getFrames()[0];
    EXPECT_EQ (first.detector, 0.0f);
    EXPECT_EQ (first.playbackRate, 1.0f);
    EXPECT_EQ (first.frequencyHz, 55.0f);

    // Follow Manual at 80 Hz: the frames carry the trigger frequency.
    Parameters p;
    p.detectMode = 1;
    p.freqSource = 0;
    p.triggerFreq = 80.0f;
    engine.setParameters (p);
    engine.prepare (48000.0, 1);
    // 4096 samples give 16 frames, so index 15 is the last of the call.
    framesOfCall (engine, 4096);
    EXPECT_NEAR (engine.getFrames()[15].frequencyHz, 80.0f, 0.01f);
    EXPECT_EQ (engine.getFrames()[15].sumChangeDb, 0.0f);
}
} // namespace
} // namespace velmora
