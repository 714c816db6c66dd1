/*
 * Checks that the engine's output is the input delayed by exactly its reported latency when Pull
 * is 0, that it differs when the spring can move, and how it treats an unused second channel, an
 * unprepared engine and empty calls. noise supplies seeded white noise, and each test compares
 * outputs sample by sample against the input shifted by the latency.
 */
#include "EngineTestSupport.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace velmora
{
namespace
{
using test::Parameters;

// Uniform noise in [-1, 1), the same for a given seed, so left, right and kick get different but
// repeatable signals.
std::vector<float> noise (int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> x (static_cast<size_t> (n));
    for (auto& v : x)
        v = dist (rng);
    return x;
}

// With Pull 0 the spring never leaves rest, so the warped band is read at
// the latency and the output must be the input delayed, bit for bit,
// whatever the crossover does to the band.
TEST (EngineTransparency, SpringAtRestDelaysByExactlyTheLatency)
{
    const int n = 6000;
    const auto inL = noise (n, 1);
    const auto inR = noise (n, 2);
    const auto kick = noise (n, 3);

    // Two detector modes times three crossover modes times two slopes gives twelve engines.
    for (int detect = 0; detect < 2; ++detect)
        for (int mode = 0; mode < 3; ++mode)
            for (int slope = 0; slope < 2; ++slope)
            {
                Parameters p;
                p.pull = 0.0f;
                p.mix = 0.7f;
                p.horizonMode = mode;
                p.horizonSlope = slope;
                p.detectMode = detect;
                p.horizon = 300.0f;
                auto engine = test::makePreparedEngine (p, 44100.0);
                const int latency = engine->getLatencySamples();
                // At 44100 Hz with Horizon 300 the latency is pinned to 794; the expected output
                // below is built from this value.
                ASSERT_EQ (latency, 794);

                std::vector<float> outL = inL, outR = inR;
                // 6000 samples are 23 full blocks of 256 plus one last block of 112, which the
                // ternary below passes.
                for (int start = 0; start < n; start += 256)
                {
                    float* main[] = { outL.data() + start, outR.data() + start };
                    const float* side[] = { kick.data() + start };
                    engine->setParameters (p);
                    engine->process (main, 2, side, 1, 256 < n - start ? 256 : n - start);
                }

                int mismatches = 0;
                for (int i = 0; i < n; ++i)
                {
                    // The first latency samples must be exactly zero; after that the output at i
                    // carries the input at i - latency, so at i = 800 it is inL[6].
                    const float expectL = i < latency ? 0.0f : inL[size_t (i - latency)];
                    const float expectR = i < latency ? 0.0f : inR[size_t (i - latency)];
                    mismatches += ! test::sameBits (outL[size_t (i)], expectL) + ! test::sameBits (outR[size_t (i)], expectR);
                }
                EXPECT_EQ (mismatches, 0) << "detect " << detect << " mode " << mode << " slope " << slope;
            }
}

// When the spring does move, the band (and only the band) is bent: the
// output must then differ from the delayed input, otherwise the test above
// would pass on an engine that never warps anything.
TEST (EngineTransparency, MovingSpringChangesTheBand)
{
    const int n = 48000;
    auto audio = test::makeDemoAudio (48000.0, n);
    Parameters p;
    p.pull = 1.0f;
    p.horizon = 400.0f;
    auto engine = test::makePreparedEngine (p);
    const auto run = test::runInBlocks (*engine, p, audio, true, [] { return 512; });
    const int latency = engine->getLatencySamples();
    int differing = 0;
    // Counting starts at the latency, and more than 4800 of the 48000 samples must differ from the
    // delayed input.
    for (int i = latency; i < n; ++i)
        differing += run.left[size_t (i)] != audio.left[size_t (i - latency)];
    EXPECT_GT (differing, n / 10);
}

TEST (EngineTransparency, OneChannelEngineLeavesTheSecondChannelAlone)
{
    Parameters p;
    p.pull = 0.0f;
    auto engine = test::makePreparedEngine (p, 48000.0, 1);
    const auto inL = noise (2000, 4);
    const auto inR = noise (2000, 5);
    auto outL = inL, outR = inR;
    float* main[] = { outL.data(), outR.data() };
    engine->process (main, 2, nullptr, 0, 2000);
    EXPECT_EQ (outR, inR);
    // The engine prepared for one channel leaves the second channel as it was and delays the first
    // by 864 samples at these settings.
    EXPECT_EQ (outL[size_t (864)], inL[0]);
}

// An engine that was never prepared must leave the buffer as it is and report no frames; a
// prepared engine given zero channels or zero samples must also leave it as it is.
TEST (EngineTransparency, UnpreparedOrEmptyCallsLeaveTheBufferUntouched)
{
    auto in = noise (512, 6);
    auto out = in;
    float* main[] = { out.data() };
    GravityEngine unprepared;
    unprepared.process (main, 1, nullptr, 0, 512);
    EXPECT_EQ (out, in);
    EXPECT_EQ (unprepared.getNumFrames(), 0);

    auto engine = test::makePreparedEngine (Parameters {});
    engine->process (main, 0, nullptr, 0, 512);
    engine->process (main, 1, nullptr, 0, 0);
    EXPECT_EQ (out, in);
}
} // namespace
} // namespace velmora
