/*
 * Reads the engine's crossover filter through the probe. It checks the coefficients at the
 * frequency cap, the damping switch on a horizon mode change mid-stream, and the horizon follow
 * mode derives from a tracked frequency. processOneSample steps a mono engine one sample at a
 * time, with an optional one-channel sidechain.
 */
#include "EngineTestSupport.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora
{
namespace
{
using Probe = GravityEngineProbe;
using test::Parameters;

void processOneSample (GravityEngine& engine, float x, const float* sidechain = nullptr)
{
    float sample = x;
    float* main[] = { &sample };
    const float* side[] = { sidechain };
    // A null sidechain pointer passes no sidechain channels at all.
    engine.process (main, 1, sidechain != nullptr ? side : nullptr, sidechain != nullptr ? 1 : 0, 1);
}

TEST (Crossover, FrequencyStaysBelow045OfTheRate)
{
    Parameters p;
    // 20000 Hz exceeds 0.45 * 44100 = 19845 Hz, so the cap decides the coefficients. The
    // tolerances widen because a2 and a3 carry extra factors of g.
    p.horizon = 20000.0f;
    auto engine = test::makePreparedEngine (p, 44100.0, 1);
    // A low-pass at 19845 Hz (0.45 * 44100), with k = sqrt 2.
    const double g = std::tan (M_PI * 19845.0 / 44100.0);
    const double a1 = 1.0 / ((std::sqrt (2.0) + g) * g + 1.0);
    const auto c = Probe::crossover (*engine);
    EXPECT_NEAR (c.a1, a1, 1e-6);
    EXPECT_NEAR (c.a2, a1 * g, 1e-5);
    EXPECT_NEAR (c.a3, a1 * g * g, 1e-4);
}

TEST (Crossover, ModeChangeActsOnTheNextSampleWithoutClearingStates)
{
    Parameters p;
    p.horizon = 200.0f;
    auto engine = test::makePreparedEngine (p, 48000.0, 1);
    for (int i = 0; i < 40; ++i)
        processOneSample (*engine, 0.5f);
    // The default mode uses k = sqrt 2, compared as the exact float.
    EXPECT_EQ (Probe::crossover (*engine).k, 1.4142135f);
    const auto before = Probe::stage1 (*engine, 0);
    ASSERT_NE (before.ic2eq, 0.0f);

    // Sample 41 is not a 16-sample refresh: only the mode change can act.
    p.horizonMode = 2;
    engine->setParameters (p);
    processOneSample (*engine, 0.0f);
    EXPECT_EQ (Probe::crossover (*engine).k, 1.0f);
    // The states carried on through the switch instead of restarting.
    EXPECT_GT (std::fabs (Probe::stage1 (*engine, 0).ic2eq), 0.5f * std::fabs (before.ic2eq));
}

TEST (Crossover, HorizonFollowsTheTrackedFrequencyInFollowMode)
{
    struct Case { int slope; bool align; float tracked; float expectedHorizon; };
    // From the table: without align the horizon equals the tracked frequency. Align multiplies it
    // by 32 with slope 0 and by 64 with slope 1, so 60 Hz gives 1920 or 3840, and 400 * 64 = 25600
    // is capped at 20000.
    const Case cases[] = {
        { 0, false, 60.0f, 60.0f },
        { 0, true, 60.0f, 1920.0f },
        { 1, true, 60.0f, 3840.0f },
        { 1, true, 400.0f, 20000.0f }, // 25600 capped
        { 0, true, 400.0f, 12800.0f },
    };
    for (const auto& c : cases)
    {
        Parameters p;
        p.detectMode = 1;
        p.freqSource = 0;
        p.triggerFreq = c.tracked;
        p.horizonSource = 1;
        p.horizonSlope = c.slope;
        p.alignMode = c.align ? 1 : 0;
        auto engine = test::makePreparedEngine (p, 48000.0, 1);
        // The silent sidechain is fed only in align cases.
        const float kick = 0.0f;
        // One second of glide: the 10 ms smoothing has long settled.
        for (int i = 0; i < 48000; ++i)
            processOneSample (*engine, 0.0f, c.align ? &kick : nullptr);
        EXPECT_NEAR (Probe::current (*engine).horizon, c.expectedHorizon, c.expectedHorizon * 1e-3f)
            << c.slope << " " << c.align << " " << c.tracked;
    }
}
} // namespace
} // namespace velmora
