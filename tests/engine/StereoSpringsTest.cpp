#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora
{
namespace
{
using test::Parameters;

int mismatchingSamples (const std::vector<float>& a, const std::vector<float>& b, size_t from, size_t to)
{
    int mismatches = 0;
    for (size_t i = from; i < to; ++i)
        mismatches += ! test::sameBits (a[i], b[i]);
    return mismatches;
}

// With a sidechain the left channel and the frames hear only the left
// spring and the kick, so neither the channel count nor Gravity Width (which
// only changes the right spring) may touch a bit of them.
TEST (StereoSprings, LeftChannelAndFramesIgnoreChannelCountAndWidth)
{
    const int n = 48000;
    const auto audio = test::makeDemoAudio (48000.0, n);

    Parameters hit;
    hit.pull = 0.8f;
    Parameters manual = hit;
    manual.detectMode = 1;
    manual.freqSource = 0;
    manual.followRise = 0;
    // The stereo engine runs both channels' crossover side by side in
    // vector lanes, the mono one runs it alone: every mode and slope.
    Parameters hitHigh24 = hit;
    hitHigh24.horizonMode = 1;
    hitHigh24.horizonSlope = 1;
    Parameters manualBand = manual;
    manualBand.horizonMode = 2;

    for (const Parameters& base : { hit, manual, hitHigh24, manualBand })
    {
        auto stereo = test::makePreparedEngine (base);
        const auto reference = test::runInBlocks (*stereo, base, audio, true, [] { return 512; });

        struct Case { int channels; float width; };
        for (const Case c : { Case { 1, 0.0f }, Case { 1, 0.7f }, Case { 2, 0.7f } })
        {
            Parameters p = base;
            p.gravityWidth = c.width;
            auto engine = test::makePreparedEngine (p, 48000.0, c.channels);
            const auto got = test::runInBlocks (*engine, p, audio, true, [] { return 512; });

            EXPECT_EQ (mismatchingSamples (got.left, reference.left, 0, size_t (n)), 0)
                << c.channels << " channels, width " << c.width;
            ASSERT_EQ (got.frames.size(), reference.frames.size());
            int frameMismatches = 0;
            for (size_t f = 0; f < got.frames.size(); ++f)
                frameMismatches += ! test::sameFrames (got.frames[f], reference.frames[f]);
            EXPECT_EQ (frameMismatches, 0) << c.channels << " channels, width " << c.width;
        }
    }
}

// Fed the same signal on both channels, the right channel matches the left
// at Gravity Width 0 and swings on its own with any width. Turning the width
// back to 0 mid-swing gives both springs the same rate again, but the right
// one keeps its own state until the two meet.
TEST (StereoSprings, RightSpringFollowsWidthAndKeepsItsOwnState)
{
    const int n = 72000;
    auto audio = test::makeDemoAudio (48000.0, n);
    audio.right = audio.left;

    Parameters p;
    p.pull = 0.8f;
    p.orbit = 1500.0f; // a slow return keeps the springs apart after the switch

    auto same = test::makePreparedEngine (p);
    const auto atZero = test::runInBlocks (*same, p, audio, true, [] { return 256; });
    EXPECT_EQ (mismatchingSamples (atZero.left, atZero.right, 0, size_t (n)), 0);

    Parameters wide = p;
    wide.gravityWidth = 1.0f;
    const int switchAt = 48000;
    auto engine = test::makePreparedEngine (wide);
    test::DemoAudio first { { audio.left.begin(), audio.left.begin() + switchAt },
                            { audio.right.begin(), audio.right.begin() + switchAt },
                            { audio.kick.begin(), audio.kick.begin() + switchAt } };
    test::DemoAudio second { { audio.left.begin() + switchAt, audio.left.end() },
                             { audio.right.begin() + switchAt, audio.right.end() },
                             { audio.kick.begin() + switchAt, audio.kick.end() } };
    const auto before = test::runInBlocks (*engine, wide, first, true, [] { return 256; });
    const auto after = test::runInBlocks (*engine, p, second, true, [] { return 256; });

    EXPECT_GT (mismatchingSamples (before.left, before.right, 0, size_t (switchAt)), switchAt / 10);
    // The first 256 samples after the switch: the springs are still apart.
    EXPECT_EQ (mismatchingSamples (after.left, after.right, 0, 256), 256);
}
} // namespace
} // namespace velmora
