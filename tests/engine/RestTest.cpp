#include "EngineTestSupport.h"
#include "FixedSignals.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora
{
namespace
{
using Probe = GravityEngineProbe;
using test::Parameters;

// Counts the channel states (springs, crossover stages, delay lines) of both
// channels that are not exactly zero.
int channelStatesAwayFromZero (const GravityEngine& engine)
{
    int away = 0;
    for (const auto& spring : { Probe::springL (engine), Probe::springR (engine) })
        away += (spring.positionMs != 0.0f) + (spring.velocity != 0.0f);
    for (int ch = 0; ch < 2; ++ch)
    {
        for (const auto& stage : { Probe::stage1 (engine, ch), Probe::stage2 (engine, ch) })
            away += (stage.ic1eq != 0.0f) + (stage.ic2eq != 0.0f);
        for (int slot = 0; slot <= Probe::delayMask (engine); ++slot)
            away += (Probe::drySample (engine, ch, slot) != 0.0f) + (Probe::bandSample (engine, ch, slot) != 0.0f);
    }
    return away;
}

// Once the input has been silent for a few seconds, a spring that has come
// back from its swing is at rest, exactly, in both channels (the right one,
// slowed by Gravity Width, is the last to get there), and so are the
// crossover stages and the delay lines: the engine is as it was prepared.
TEST (EngineRest, SilenceBringsEveryChannelStateBackToExactlyZero)
{
    const double rate = 48000.0;
    const auto audio = test::makeFixedAudio (rate, 48000);
    const int silentSeconds = 4;
    const test::DemoAudio silence { std::vector<float> (size_t (rate) * silentSeconds),
                                    std::vector<float> (size_t (rate) * silentSeconds),
                                    std::vector<float> (size_t (rate) * silentSeconds) };

    Parameters base;
    base.pull = 1.0f;
    base.gravityWidth = 1.0f;
    for (const auto mode : test::kDetectorModes)
    {
        const auto p = test::withMode (base, mode);
        auto engine = test::makePreparedEngine (p, rate, 2);
        test::runInBlocks (*engine, p, audio, true, [] { return 512; });
        EXPECT_GT (channelStatesAwayFromZero (*engine), 100);

        const auto quiet = test::runInBlocks (*engine, p, silence, true, [] { return 512; });
        EXPECT_EQ (channelStatesAwayFromZero (*engine), 0) << "mode " << int (mode);
        EXPECT_EQ (quiet.left.back(), 0.0f);
        EXPECT_EQ (quiet.right.back(), 0.0f);
    }
}
} // namespace
} // namespace velmora
