/*
 * Checks that hostile audio or hostile parameter values never leave a non-finite value in the
 * output or in the per-block frames, that one bad input sample is handled exactly as a zero, and
 * that strong kicks keep the left spring within fixed bounds. allFinite is the shared check.
 * hostileAudio and hostileParameters build the inputs. Each test prepares fresh engines through
 * test::makePreparedEngine and drives them with test::runInBlocks or with direct process calls.
 */
#include "EngineTestSupport.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace velmora
{
namespace
{
using test::Parameters;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Returns false at the first non-finite sample in either channel or the first non-finite field of
// any frame; run.right is indexed by run.left's size, so both channels are expected to be the same
// length.
bool allFinite (const test::Run& run)
{
    for (size_t i = 0; i < run.left.size(); ++i)
        if (! std::isfinite (run.left[i]) || ! std::isfinite (run.right[i]))
            return false;
    for (const auto& f : run.frames)
        if (! (std::isfinite (f.detector) && std::isfinite (f.offsetMs) && std::isfinite (f.playbackRate)
               && std::isfinite (f.level) && std::isfinite (f.frequencyHz) && std::isfinite (f.sumChangeDb)))
            return false;
    return true;
}

// Sprinkles NaN, infinities, huge and denormal values over the demo audio.
test::DemoAudio hostileAudio (int n)
{
    auto audio = test::makeDemoAudio (48000.0, n);
    // Three huge values, two tiny ones (1e-30 and the smallest denormal) and NaN with both
    // infinities, used in turn as k cycles through the eight entries.
    const float bad[] = { kNaN, kInf, -kInf, 3e9f, -1e30f, 1e-30f, std::numeric_limits<float>::denorm_min(), 9.99e8f };
    // The fixed seed makes the hostile positions the same on every run, so a failure can be
    // reproduced.
    std::mt19937 rng (11);
    std::uniform_int_distribution<int> where (0, n - 1);
    // For n = 48000 this makes 960 rounds, so each bad value is used 120 times; left, right and
    // kick draw their positions independently, and a repeated position is simply overwritten.
    for (int k = 0; k < n / 50; ++k)
    {
        const float v = bad[size_t (k) % std::size (bad)];
        audio.left[size_t (where (rng))] = v;
        audio.right[size_t (where (rng))] = v;
        audio.kick[size_t (where (rng))] = v;
    }
    return audio;
}

// Puts the same value into every float parameter listed; the integer selectors keep their defaults
// here and are set by the caller.
Parameters hostileParameters (float value)
{
    Parameters p;
    for (float* f : { &p.mass, &p.pull, &p.orbit, &p.horizon, &p.mix, &p.polarity, &p.elasticity, &p.gravityWidth,
                      &p.triggerFreq, &p.triggerWidth, &p.followThresh, &p.followRange, &p.followRelease,
                      &p.trackThresh, &p.trackSpeed, &p.trackHold, &p.alignPhase })
        *f = value;
    return p;
}

// The four cases are detectMode 0, then detectMode 1 alone, with freqSource 1, and with alignMode
// 1 as well; each engine runs the audio twice, so the second run starts from whatever state the
// hostile first run left.
TEST (EngineRobustness, HostileInputNeverReachesOutputOrFrames)
{
    const auto audio = hostileAudio (48000);
    for (int mode = 0; mode < 4; ++mode)
    {
        Parameters p;
        p.pull = 1.0f;
        p.mass = 1.0f;
        p.detectMode = mode == 0 ? 0 : 1;
        p.freqSource = mode >= 2 ? 1 : 0;
        p.alignMode = mode == 3 ? 1 : 0;
        auto engine = test::makePreparedEngine (p);
        EXPECT_TRUE (allFinite (test::runInBlocks (*engine, p, audio, true, [] { return 480; }))) << mode;
        EXPECT_TRUE (allFinite (test::runInBlocks (*engine, p, audio, false, [] { return 480; }))) << mode;
    }
}

// The detector sees a bad sample as silence: a lone NaN leaves every state
// exactly as a zero would have.
TEST (EngineRobustness, BadSampleCountsAsSilence)
{
    // Besides NaN and the infinities, 1e9 and 1e-19 are expected to count as silence too.
    for (float bad : { kNaN, kInf, -kInf, 1e9f, 1e-19f })
    {
        auto withBad = test::makePreparedEngine (Parameters {}, 48000.0, 1);
        auto withZero = test::makePreparedEngine (Parameters {}, 48000.0, 1);
        std::vector<float> a (1024, 0.25f), b (1024, 0.25f);
        a[100] = bad;
        b[100] = 0.0f;
        float* mainA[] = { a.data() };
        float* mainB[] = { b.data() };
        withBad->process (mainA, 1, nullptr, 0, 1024);
        withZero->process (mainB, 1, nullptr, 0, 1024);
        // The vectors are compared with float ==, so a NaN surviving in either output fails the
        // check.
        EXPECT_EQ (a, b) << bad;
    }
}

// Six float values times three integer choices gives 18 engines, with every selector pushed to
// -100, 0 and 100; the tracked frequency must stay finite as well.
TEST (EngineRobustness, HostileParameterBlocksGiveFiniteResults)
{
    const auto audio = test::makeDemoAudio (48000.0, 24000);
    for (float value : { kNaN, kInf, -kInf, 1e30f, -1e30f, 0.0f })
    {
        for (int32_t choice : { -100, 0, 100 })
        {
            auto p = hostileParameters (value);
            for (int32_t* i : { &p.horizonMode, &p.horizonSlope, &p.detectMode, &p.freqSource, &p.followRise,
                                &p.horizonSource, &p.alignMode, &p.alignGuard, &p.alignAttack })
                *i = choice;
            auto engine = test::makePreparedEngine (p);
            EXPECT_TRUE (allFinite (test::runInBlocks (*engine, p, audio, true, [] { return 512; })))
                << value << " " << choice;
            EXPECT_TRUE (std::isfinite (engine->getTrackedFreq()));
        }
    }
}

TEST (EngineRobustness, SpringStaysWithinItsLimits)
{
    const auto audio = test::makeDemoAudio (48000.0, 48000);
    Parameters p;
    p.pull = 1.0f;
    p.mass = 1.0f;
    p.polarity = 1.0f;
    p.orbit = 10.0f;
    p.elasticity = 0.12f;
    auto engine = test::makePreparedEngine (p);
    float maxPosition = 0.0f, maxVelocity = 0.0f;
    // One sample per call lets the probe read the spring after every sample rather than only at
    // block ends: 48000 calls.
    for (int start = 0; start < 48000; start += 1)
    {
        float sample = audio.left[size_t (start)];
        float* main[] = { &sample };
        const float* side[] = { audio.kick.data() + start };
        engine->process (main, 1, side, 1, 1);
        const auto s = GravityEngineProbe::springL (*engine);
        maxPosition = std::max (maxPosition, std::fabs (s.positionMs));
        maxVelocity = std::max (maxVelocity, std::fabs (s.velocity));
    }
    // Without this the two limits below could pass on a spring that never moved.
    EXPECT_GT (maxPosition, 5.0f); // the kicks did move it
    EXPECT_LE (maxPosition, 16.0f);
    EXPECT_LE (maxVelocity, 500.0f); // vmax at Pull 1
}
} // namespace
} // namespace velmora
