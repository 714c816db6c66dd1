#include "EngineTestSupport.h"
#include "FixedSignals.h"
#include "GravityEngineProbe.h"

#include "demo-signal/DemoSignal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmora
{
namespace
{
using Probe = GravityEngineProbe;
using test::Parameters;
using test::runSampleBySample;

TEST (HitDetector, SilenceKeepsItArmedAtZero)
{
    auto engine = test::makePreparedEngine (Parameters {}, 48000.0, 1);
    const std::vector<float> silence (4800, 0.0f);
    bool allZero = true, alwaysArmed = true;
    runSampleBySample (*engine, silence, nullptr, [&] (size_t) {
        allZero = allZero && Probe::detectorValue (*engine) == 0.0f;
        alwaysArmed = alwaysArmed && Probe::hitArmed (*engine);
    });
    EXPECT_TRUE (allZero);
    EXPECT_TRUE (alwaysArmed);
}

// Each kick of the pattern latches exactly one hit, and each hit sends the
// spring out once and brings it back before the next beat.
TEST (HitDetector, EachKickLatchesOneHitAndOneSwing)
{
    const double rate = 48000.0;
    const int beats = 4;
    const int n = static_cast<int> (demo::kickOnsetSample (rate, beats));
    std::vector<float> kick (static_cast<size_t> (n));
    demo::renderKickPattern (rate, n, kick.data());
    const std::vector<float> bass (kick.size(), 0.0f);

    Parameters p;
    p.pull = 1.0f;
    auto engine = test::makePreparedEngine (p, rate, 1);
    engine->setParameters (p);

    int hits = 0;
    bool wasArmed = true;
    std::vector<float> offset (kick.size());
    runSampleBySample (*engine, bass, &kick, [&] (size_t i) {
        const bool armed = Probe::hitArmed (*engine);
        hits += wasArmed && ! armed;
        wasArmed = armed;
        offset[i] = Probe::springL (*engine).positionMs;
    });
    EXPECT_EQ (hits, beats);

    for (int beat = 0; beat < beats; ++beat)
    {
        const long start = demo::kickOnsetSample (rate, beat);
        const long end = demo::kickOnsetSample (rate, beat + 1);
        float deepest = 0.0f, overshoot = 0.0f;
        for (long i = start; i < end; ++i)
        {
            deepest = std::min (deepest, offset[size_t (i)]);
            overshoot = std::max (overshoot, offset[size_t (i)]);
        }
        // Infall (the default polarity) shortens the delay: out below zero,
        // back toward zero with little rebound.
        EXPECT_LT (deepest, -5.0f) << beat;
        EXPECT_LT (overshoot, -0.25f * deepest) << beat;
        EXPECT_LT (std::fabs (offset[size_t (end - 1)]), 0.1f * -deepest) << beat;
    }
}

// A second kick 30 ms after the first falls after the 20 ms hold but inside
// the 60 ms retrigger lock: it neither latches nor lifts the decaying value.
// One that comes well after the lock latches again.
TEST (HitDetector, RetriggerLockSwallowsCloseKicks)
{
    const double rate = 48000.0;
    const int kickLength = static_cast<int> (demo::kickOnsetSample (rate, 1));
    std::vector<float> oneKick (static_cast<size_t> (kickLength));
    demo::renderKickPattern (rate, kickLength, oneKick.data());
    const auto msToSample = [rate] (double ms) { return static_cast<size_t> (ms * 0.001 * rate); };

    struct Case { double gapMs; int hitsInFirst60Ms; int hits; };
    for (const auto& c : { Case { 30.0, 1, -1 }, Case { 400.0, 1, 2 } })
    {
        const size_t gap = msToSample (c.gapMs);
        std::vector<float> kicks (gap + oneKick.size(), 0.0f);
        for (size_t i = 0; i < oneKick.size(); ++i)
        {
            kicks[i] += oneKick[i];
            kicks[i + gap] += oneKick[i];
        }
        const std::vector<float> bass (kicks.size(), 0.0f);
        auto engine = test::makePreparedEngine (Parameters {}, rate, 1);
        int hits = 0, hitsInLock = 0;
        bool wasArmed = true, rose = false;
        size_t firstHit = 0;
        float previous = 0.0f;
        runSampleBySample (*engine, bass, &kicks, [&] (size_t i) {
            const bool armed = Probe::hitArmed (*engine);
            if (wasArmed && ! armed)
            {
                ++hits;
                if (hits == 1)
                    firstHit = i;
                hitsInLock += i < firstHit + msToSample (60.0);
            }
            wasArmed = armed;
            const float value = Probe::detectorValue (*engine);
            if (hits == 1 && i > firstHit + msToSample (20.0) + 1 && i < firstHit + msToSample (60.0))
                rose = rose || value > previous;
            previous = value;
        });
        EXPECT_EQ (hitsInLock, c.hitsInFirst60Ms) << c.gapMs;
        EXPECT_FALSE (rose) << c.gapMs;
        if (c.hits >= 0)
        {
            EXPECT_EQ (hits, c.hits) << c.gapMs;
        }
    }
}

// An "808" keeps its sub ringing long after the kick. The ringing keeps the
// onset strength above the re-arm threshold, so the detector stays latched
// through the loud part of the tail instead of firing again on its ripple,
// re-arms once the tail has faded, and latches the next kick.
TEST (HitDetector, KickWithALongSubTailLatchesOnceAndReArmsBeforeTheNext)
{
    const double rate = 48000.0;
    const int kicks = 4;
    const double spacingSeconds = 2.0;
    const auto sidechain = test::makeKicksWithSubTails (rate, kicks, spacingSeconds, 1.5);
    const std::vector<float> bass (sidechain.size(), 0.0f);

    auto engine = test::makePreparedEngine (Parameters {}, rate, 1);
    std::vector<size_t> hitsAt, reArmsAt;
    bool wasArmed = true;
    runSampleBySample (*engine, bass, &sidechain, [&] (size_t i) {
        const bool armed = Probe::hitArmed (*engine);
        if (wasArmed && ! armed)
            hitsAt.push_back (i);
        if (! wasArmed && armed)
            reArmsAt.push_back (i);
        wasArmed = armed;
    });

    ASSERT_EQ (hitsAt.size(), size_t (kicks));
    ASSERT_EQ (reArmsAt.size(), size_t (kicks));
    const auto spacing = static_cast<size_t> (rate * spacingSeconds);
    for (size_t k = 0; k < hitsAt.size(); ++k)
    {
        EXPECT_LT (hitsAt[k] - k * spacing, static_cast<size_t> (0.02 * rate)) << k; // on the kick
        EXPECT_GT (reArmsAt[k] - hitsAt[k], static_cast<size_t> (0.25 * rate)) << k;
        EXPECT_LT (reArmsAt[k], (k + 1) * spacing) << k;
    }
}

// A longer Orbit means a slower way back after the same kick.
TEST (HitDetector, SwingDurationFollowsOrbit)
{
    const double rate = 48000.0;
    const int n = static_cast<int> (demo::kickOnsetSample (rate, 1));
    std::vector<float> kick (static_cast<size_t> (n));
    demo::renderKickPattern (rate, n, kick.data());
    const std::vector<float> bass (kick.size(), 0.0f);

    size_t previousReturn = 0;
    for (float orbit : { 80.0f, 150.0f, 280.0f })
    {
        Parameters p;
        p.pull = 1.0f;
        p.orbit = orbit;
        auto engine = test::makePreparedEngine (p, rate, 1);
        float deepest = 0.0f;
        size_t back = 0;
        runSampleBySample (*engine, bass, &kick, [&] (size_t i) {
            const float x = Probe::springL (*engine).positionMs;
            deepest = std::min (deepest, x);
            if (back == 0 && deepest < -1.0f && x > 0.1f * deepest)
                back = i;
        });
        ASSERT_GT (back, 0u) << orbit;
        EXPECT_GT (back, previousReturn) << orbit;
        previousReturn = back;
    }
}
} // namespace
} // namespace velmora
