/*
 * Checks that output audio, analysis frames and the final tracked frequency do not depend on how
 * 72000 samples are cut into blocks. For each of five mode setups, a reference run in blocks of
 * 32768 is compared bit for bit with runs cut into 1, 13, 512 or random 1 to 3000 sample blocks.
 * runInBlocks drives the engine with whatever block size the callback returns and collects the
 * results. modes builds each parameter set from the one before it.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace velmora
{
namespace
{
using test::Parameters;

struct ModeCase
{
    const char* name;
    Parameters params;
    bool sidechain;
};

// Each set extends the last one. Manual switches to follow detection at a fixed 60 Hz. Auto-track
// takes both the frequency and the horizon from tracking. Align adds align mode 3 at 180 degrees.
std::vector<ModeCase> modes()
{
    Parameters hit;
    hit.pull = 0.8f;
    hit.horizon = 300.0f;

    Parameters manual = hit;
    manual.detectMode = 1;
    manual.freqSource = 0;
    manual.triggerFreq = 60.0f;
    manual.followRise = 0;

    Parameters autoTrack = manual;
    autoTrack.freqSource = 1;
    autoTrack.horizonSource = 1;

    Parameters align = autoTrack;
    align.alignMode = 3;
    align.alignPhase = 180.0f;

    return { { "Hit", hit, true }, { "Hit on main", hit, false }, { "Follow Manual", manual, true },
             { "Follow Auto-Track", autoTrack, false }, { "Phase Align", align, true } };
}

// The host may cut the signal anywhere; with unchanged parameters nothing
// the engine produces may depend on where.
TEST (EngineBlockSize, OutputFramesAndTrackedFreqDoNotDependOnBlockCuts)
{
    const int n = 72000;
    const auto audio = test::makeDemoAudio (48000.0, n);

    for (const auto& mode : modes())
    {
        auto reference = test::makePreparedEngine (mode.params);
        const auto expected = test::runInBlocks (*reference, mode.params, audio, mode.sidechain, [] { return 32768; });
        // One frame per full 256 samples: 72000 / 256 gives 281 frames.
        ASSERT_EQ (expected.frames.size(), size_t (n / 256));
        float largestOffset = 0.0f;
        for (const auto& frame : expected.frames)
            largestOffset = std::max (largestOffset, std::fabs (frame.offsetMs));
        // A spring that never moved would make matching trivial.
        EXPECT_GT (largestOffset, 0.5f) << mode.name << ": the signal must move the spring";

        // Seed 7 makes the random cuts repeat on every run, and each mode gets the same sequence
        // because the generator is rebuilt per mode.
        std::mt19937 rng (7);
        std::uniform_int_distribution<int> cut (1, 3000);
        const std::pair<const char*, std::function<int()>> cutters[] = {
            { "1", [] { return 1; } },
            { "13", [] { return 13; } },
            { "512", [] { return 512; } },
            { "random", [&] { return cut (rng); } },
        };
        for (const auto& [cutName, nextBlock] : cutters)
        {
            auto engine = test::makePreparedEngine (mode.params);
            const auto got = test::runInBlocks (*engine, mode.params, audio, mode.sidechain, nextBlock);

            int mismatches = 0;
            for (int i = 0; i < n; ++i)
                mismatches += ! test::sameBits (got.left[size_t (i)], expected.left[size_t (i)])
                            + ! test::sameBits (got.right[size_t (i)], expected.right[size_t (i)]);
            EXPECT_EQ (mismatches, 0) << mode.name << " cut " << cutName;

            ASSERT_EQ (got.frames.size(), expected.frames.size()) << mode.name << " cut " << cutName;
            int frameMismatches = 0;
            for (size_t f = 0; f < got.frames.size(); ++f)
                frameMismatches += ! test::sameFrames (got.frames[f], expected.frames[f]);
            EXPECT_EQ (frameMismatches, 0) << mode.name << " cut " << cutName;
            // Only the last value is compared, since per-block values fall at different block ends
            // for different cuts.
            EXPECT_TRUE (test::sameBits (got.trackedFreqAfterBlock.back(), expected.trackedFreqAfterBlock.back()))
                << mode.name << " cut " << cutName;
        }
    }
}
} // namespace
} // namespace velmora
