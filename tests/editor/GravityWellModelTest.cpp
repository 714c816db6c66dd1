/*
 * Drives GravityWellComponent's model without painting it. pushFrames folds analysis frames into
 * the detector peak, the latest offset and rate, and a 160-entry circular offset history.
 * advanceAnimation(ms) decays the peak and turns every particle by an amount set by its radius,
 * the playback rate and the elapsed time. sortParticlesByDepth fills particleDepth and reorders
 * drawOrder. expectedTurn recomputes the turn on its own, so the tests can compare exact phase
 * changes. A frame pushed before a refresh sets that refresh's speed, and freezing suppresses both
 * calls.
 */
#include "editor/GravityWellComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
using velmora::AnalysisFrame;
using velmora::GravityWellComponent;

// The upper bound that every phase must stay within after a step.
constexpr float twoPi = 6.2831855f;

// The rate defaults to 1, so frames built without one leave the particle speed at its neutral
// value.
AnalysisFrame frame (float detector, float offsetMs, float rate = 1.0f)
{
    AnalysisFrame f;
    f.detector = detector;
    f.offsetMs = offsetMs;
    f.playbackRate = rate;
    return f;
}

// How far one step turns a particle of this radius, for a rate and a step.
float expectedTurn (float radius, float rate, float seconds)
{
    // The rate is clamped to [0.5, 2] before it affects the speed.
    const double s = std::min (std::max (double (rate), 0.5), 2.0);
    // At s = 1 the factor is 1.1 x seconds. At s = 0.5 it is ((2 - 1) x 1.5 + 1) x 1.1 = 2.75, and
    // at s = 2 it is ((0.5 - 1) x 1.5 + 1) x 1.1 = 0.275. A slower playback rate therefore spins
    // faster.
    const double k = std::max ((1.0 / s - 1.0) * 1.5 + 1.0, 0.05) * 1.1 * seconds;
    // The turn goes as radius to the power -0.75, with the radius floored at 0.1, so inner orbits
    // turn faster than outer ones.
    return float (std::pow (std::max (0.1, double (radius)), -0.75) * k);
}

TEST (GravityWellModel, StartsAtRestWithFourOrbitsOfSevenAndGoldenAnglePhases)
{
    GravityWellComponent well;
    EXPECT_EQ (well.detectorPeak, 0.0f);
    EXPECT_EQ (well.latestRate, 1.0f);
    EXPECT_EQ (well.historyWrite, 0);
    for (auto v : well.offsetHistory)
        EXPECT_EQ (v, 0.0f);

    std::set<float> radii;
    for (int i = 0; i < GravityWellComponent::numParticles; ++i)
    {
        radii.insert (well.particles[i].radius);
        // Particles i and i + 4 share a radius, and there are 4 distinct radii among 28 particles,
        // which gives seven particles per orbit.
        if (i + 4 < GravityWellComponent::numParticles)
        {
            EXPECT_EQ (well.particles[i].radius, well.particles[i + 4].radius) << i;
        }
        // Each phase is i times the golden angle, reduced into [0, 2 pi), which spreads the
        // particles without repeats.
        EXPECT_NEAR (well.particles[i].phase, std::fmod (i * 2.39996323, 2.0 * M_PI), 1e-4) << i;
        EXPECT_EQ (well.drawOrder[i], i);
    }
    // The four radii are evenly spaced, starting at 0.14 and rising by about 0.1711 each time.
    const std::set<float> orbits { 0.14f, 0.3111111f, 0.4822222f, 0.6533333f };
    ASSERT_EQ (radii.size(), 4u);
    auto expected = orbits.begin();
    for (auto r : radii)
        EXPECT_NEAR (r, *expected++, 1e-6f);

    // Both flags start true, so the assertions prove the component cleared them.
    bool clicks = true, childClicks = true;
    well.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
    // The component is neither opaque nor clickable: it paints over whatever is behind it and lets
    // mouse clicks pass through.
    EXPECT_FALSE (well.isOpaque());
}

TEST (GravityWellModel, HistoryKeepsTheLast160OffsetsOldestAtTheWritePosition)
{
    GravityWellComponent well;
    std::vector<AnalysisFrame> frames;
    for (int i = 0; i < 161; ++i)
        frames.push_back (frame (0.0f, float (i), 1.0f + float (i) * 0.001f));

    // Pushing zero frames changes nothing.
    well.pushFrames (frames.data(), 0);
    EXPECT_EQ (well.historyWrite, 0);

    // Exactly 160 frames fill the ring once, and the write index wraps back to 0.
    well.pushFrames (frames.data(), 160);
    EXPECT_EQ (well.historyWrite, 0);
    EXPECT_EQ (well.offsetHistory[0], 0.0f);
    EXPECT_EQ (well.offsetHistory[159], 159.0f);

    // The 161st overwrites the oldest.
    well.pushFrames (frames.data() + 160, 1);
    EXPECT_EQ (well.historyWrite, 1);
    for (int i = 0; i < GravityWellComponent::historyLength; ++i)
        EXPECT_EQ (well.offsetHistory[(well.historyWrite + i) % 160], float (i + 1)) << i;
    EXPECT_EQ (well.latestOffsetMs, 160.0f);
    // Only the last frame of a batch sets the latest offset and rate.
    EXPECT_EQ (well.latestRate, frames[160].playbackRate);
}

TEST (GravityWellModel, PeakHoldsTheLargestDetectorAndDecaysOnlyPerRefresh)
{
    GravityWellComponent well;
    const AnalysisFrame frames[] = { frame (0.3f, 0.0f), frame (0.8f, 0.0f), frame (0.5f, 0.0f) };
    well.pushFrames (frames, 3);
    // The peak is the largest value in the batch (0.8), not the last one (0.5).
    EXPECT_EQ (well.detectorPeak, 0.8f);

    well.advanceAnimation (1000.0);
    // One refresh multiplies the peak by 0.9, whatever timestamp it is given.
    EXPECT_EQ (well.detectorPeak, 0.8f * 0.9f);
    // A lower frame leaves the peak alone; a refresh decays it however much
    // time has passed.
    const AnalysisFrame lower = frame (0.5f, 0.0f);
    well.pushFrames (&lower, 1);
    well.advanceAnimation (5000.0);
    // 0.5 is below the held 0.72, so the peak is not raised. The second decay again costs only one
    // factor of 0.9, even though 4 s passed.
    EXPECT_EQ (well.detectorPeak, 0.8f * 0.9f * 0.9f);
}

TEST (GravityWellModel, FirstStepIsASixtiethAndLaterStepsAreCappedAtATenth)
{
    GravityWellComponent well;
    const auto start = well.particles[0];
    // The first call has no earlier timestamp to measure from, so it steps 1/60 s.
    well.advanceAnimation (123456.0);
    EXPECT_EQ (well.lastFrameMs, 123456.0);
    EXPECT_NEAR (well.particles[0].phase - start.phase, expectedTurn (start.radius, 1.0f, 1.0f / 60.0f), 1e-6f);

    // 20 ms later: a 20 ms step.
    auto before = well.particles[1];
    well.advanceAnimation (123476.0);
    EXPECT_NEAR (well.particles[1].phase - before.phase, expectedTurn (before.radius, 1.0f, 0.02f), 1e-5f);

    // Half a second later: no more than 0.1 s.
    before = well.particles[1];
    well.advanceAnimation (123976.0);
    // 500 ms have passed, but the step is capped at 0.1 s.
    EXPECT_NEAR (well.particles[1].phase - before.phase, expectedTurn (before.radius, 1.0f, 0.1f), 1e-5f);
}

TEST (GravityWellModel, PlaybackRateSetsTheSpeedWithinHalfToDouble)
{
    // 0.3 and 3.0 lie outside [0.5, 2] and exercise the clamp in both directions.
    const float rates[] = { 0.3f, 0.5f, 0.8f, 1.0f, 1.6f, 3.0f };
    for (auto rate : rates)
    {
        GravityWellComponent well;
        const AnalysisFrame f = frame (0.0f, 0.0f, rate);
        well.pushFrames (&f, 1);
        const auto before = well.particles[3];
        // This is the first step, so it is 1/60 s at the pushed rate.
        well.advanceAnimation (1000.0);
        EXPECT_NEAR (well.particles[3].phase - before.phase, expectedTurn (before.radius, rate, 1.0f / 60.0f), 1e-6f)
            << rate;
    }
    // The two ends, as multiples of the step: 2.75 bent down, 0.275 bent up.
    EXPECT_NEAR (expectedTurn (1.0f, 0.3f, 1.0f), 2.75f, 1e-6f);
    EXPECT_NEAR (expectedTurn (1.0f, 3.0f, 1.0f), 0.275f, 1e-6f);
}

TEST (GravityWellModel, APhasePassingAFullTurnIsReducedOnce)
{
    GravityWellComponent well;
    // The phase starts 0.001 short of a full turn, so one step carries it past 2 pi.
    well.particles[0].phase = twoPi - 0.001f;
    well.advanceAnimation (1000.0);
    const auto turn = expectedTurn (well.particles[0].radius, 1.0f, 1.0f / 60.0f);
    // Subtracting 2 pi once leaves the turn minus 0.001.
    EXPECT_NEAR (well.particles[0].phase, turn - 0.001f, 1e-5f);
    for (const auto& p : well.particles)
    {
        EXPECT_GE (p.phase, 0.0f);
        EXPECT_LE (p.phase, twoPi);
    }
}

TEST (GravityWellModel, FreezingDropsFramesAndStopsTheAnimation)
{
    GravityWellComponent well;
    const AnalysisFrame kick = frame (0.9f, 6.0f, 0.8f);
    well.pushFrames (&kick, 1);
    well.advanceAnimation (1000.0);

    // The model is frozen by setting the flag directly. Everything checked below must keep its
    // value from before the freeze.
    well.frozen = true;
    const auto peak = well.detectorPeak;
    const auto phase = well.particles[5].phase;
    const AnalysisFrame later[] = { frame (1.0f, -9.0f, 1.3f), frame (0.2f, 3.0f, 1.1f) };
    well.pushFrames (later, 2);
    well.advanceAnimation (1016.0);

    EXPECT_EQ (well.detectorPeak, peak);
    EXPECT_EQ (well.latestOffsetMs, 6.0f);
    EXPECT_EQ (well.latestRate, 0.8f);
    EXPECT_EQ (well.historyWrite, 1);
    EXPECT_EQ (well.particles[5].phase, phase);
    EXPECT_EQ (well.lastFrameMs, 1000.0);

    // Unfrozen, the first step measures from the last one before the
    // freeze, capped at 0.1 s.
    well.frozen = false;
    // 8000 ms have passed since the last step at 1000, so the step is capped at 0.1 s. It uses the
    // 0.8 rate from the frame pushed before the freeze.
    well.advanceAnimation (9000.0);
    EXPECT_NEAR (well.particles[5].phase - phase, expectedTurn (well.particles[5].radius, 0.8f, 0.1f), 1e-5f);
}

TEST (GravityWellModel, DepthSortOrdersByDepthAndKeepsTiesInTheirOrder)
{
    GravityWellComponent well;
    // Five 40 ms steps spread the phases so that the depths differ.
    for (int step = 0; step < 5; ++step)
        well.advanceAnimation (1000.0 + step * 40.0);

    // Particles 2 and 6 share an orbit; put them on the same spot, with 6
    // drawn first.
    well.particles[2].phase = well.particles[6].phase = 1.0f;
    // Swapping the entries puts 6 ahead of 2. Since the two are at equal depth, only a stable sort
    // keeps that order.
    std::swap (well.drawOrder[2], well.drawOrder[6]);

    well.sortParticlesByDepth (0.5f);
    std::set<int> seen;
    for (int i = 0; i < GravityWellComponent::numParticles; ++i)
    {
        const int index = well.drawOrder[i];
        seen.insert (index);
        const auto& p = well.particles[index];
        // Depth is sin(phase) x (1 - 0.35 x mass) x radius; at mass 0.5 the factor is 0.825.
        EXPECT_FLOAT_EQ (well.particleDepth[index], std::sin (p.phase) * (1.0f - 0.35f * 0.5f) * p.radius);
        if (i > 0)
        {
            // drawOrder ascends by depth, so the smallest depth is drawn first.
            EXPECT_LE (well.particleDepth[well.drawOrder[i - 1]], well.particleDepth[index]);
        }
    }
    // All 28 indices appear once, so sorting keeps drawOrder a permutation.
    EXPECT_EQ (seen.size(), 28u);
    const auto position = [&well] (int particle) {
        return std::find (std::begin (well.drawOrder), std::end (well.drawOrder), particle) - std::begin (well.drawOrder);
    };
    EXPECT_LT (position (6), position (2));

    // The mass is clamped: at 1 and above 0.65 x, at 0 or NaN the full radius.
    well.sortParticlesByDepth (3.0f);
    EXPECT_FLOAT_EQ (well.particleDepth[9], std::sin (well.particles[9].phase) * 0.65f * well.particles[9].radius);
    // NaN is treated like 0 mass, so the factor is 1.
    well.sortParticlesByDepth (std::nanf (""));
    EXPECT_FLOAT_EQ (well.particleDepth[9], std::sin (well.particles[9].phase) * well.particles[9].radius);
}
} // namespace
