/*
 * Checks GravityEngine::Parameters: its defaults, how setParameters sanitises out-of-range and
 * non-finite values, the coefficients derived from them after prepare, the one-pole glides that
 * follow a step, and the order of the fixed tuning constants. Internals are read through
 * GravityEngineProbe. Probe::target returns the sanitised parameters the engine holds, and
 * Probe::current returns the smoothed values during processing.
 */
#include "EngineTestSupport.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace velmora
{
namespace
{
using Probe = GravityEngineProbe;
using Parameters = GravityEngine::Parameters;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One sanitising case: set writes a single field into otherwise default Parameters, and get reads
// that field back from the engine's stored target, as a float even for integer fields.
struct ClampCase
{
    const char* name;
    std::function<void (Parameters&)> set;
    std::function<float (const Parameters&)> get;
    float expected;
};

TEST (EngineParameters, DefaultsAreTheEngineDefaults)
{
    const Parameters p;
    EXPECT_EQ (p.mass, 0.55f);
    EXPECT_EQ (p.orbit, 280.0f);
    EXPECT_EQ (p.polarity, -1.0f);
    EXPECT_EQ (p.detectMode, 0);
    EXPECT_EQ (p.freqSource, 1);
    EXPECT_EQ (p.trackHold, 50.0f);
    EXPECT_EQ (p.alignAttack, 1);
    // Adding or widening a field fails the build here until the count is updated.
    static_assert (sizeof (Parameters) == 26 * 4, "26 four-byte fields");
}

TEST (EngineParameters, SetParametersSanitisesEveryKindOfBadValue)
{
    // Polarity collapses to ±1: -0 and 0.3 must give 1, while NaN and -inf must give -1, so the
    // sign bit of a zero does not decide it. Integer choices clamp to their ends.
    const ClampCase cases[] = {
        { "NaN mass takes its default", [] (Parameters& p) { p.mass = kNaN; }, [] (const Parameters& p) { return p.mass; }, 0.55f },
        { "+inf orbit clamps to 3000", [] (Parameters& p) { p.orbit = kInf; }, [] (const Parameters& p) { return p.orbit; }, 3000.0f },
        { "-inf horizon clamps to 20", [] (Parameters& p) { p.horizon = -kInf; }, [] (const Parameters& p) { return p.horizon; }, 20.0f },
        { "NaN trigger freq takes 55", [] (Parameters& p) { p.triggerFreq = kNaN; }, [] (const Parameters& p) { return p.triggerFreq; }, 55.0f },
        { "elasticity 0.05 rises to 0.12", [] (Parameters& p) { p.elasticity = 0.05f; }, [] (const Parameters& p) { return p.elasticity; }, 0.12f },
        { "mix 2 clamps to 1", [] (Parameters& p) { p.mix = 2.0f; }, [] (const Parameters& p) { return p.mix; }, 1.0f },
        { "polarity -0 is Outfall", [] (Parameters& p) { p.polarity = -0.0f; }, [] (const Parameters& p) { return p.polarity; }, 1.0f },
        { "polarity NaN is Infall", [] (Parameters& p) { p.polarity = kNaN; }, [] (const Parameters& p) { return p.polarity; }, -1.0f },
        { "polarity 0.3 is Outfall", [] (Parameters& p) { p.polarity = 0.3f; }, [] (const Parameters& p) { return p.polarity; }, 1.0f },
        { "polarity -inf is Infall", [] (Parameters& p) { p.polarity = -kInf; }, [] (const Parameters& p) { return p.polarity; }, -1.0f },
        { "alignAttack 7 clamps to 2", [] (Parameters& p) { p.alignAttack = 7; }, [] (const Parameters& p) { return float (p.alignAttack); }, 2.0f },
        { "alignAttack -3 clamps to 0", [] (Parameters& p) { p.alignAttack = -3; }, [] (const Parameters& p) { return float (p.alignAttack); }, 0.0f },
        { "horizonMode 9 clamps to 2", [] (Parameters& p) { p.horizonMode = 9; }, [] (const Parameters& p) { return float (p.horizonMode); }, 2.0f },
        { "alignMode -1 clamps to 0", [] (Parameters& p) { p.alignMode = -1; }, [] (const Parameters& p) { return float (p.alignMode); }, 0.0f },
        { "alignPhase 720 clamps to 180", [] (Parameters& p) { p.alignPhase = 720.0f; }, [] (const Parameters& p) { return p.alignPhase; }, 180.0f },
        { "trackSpeed 0 rises to 0.1", [] (Parameters& p) { p.trackSpeed = 0.0f; }, [] (const Parameters& p) { return p.trackSpeed; }, 0.1f },
    };

    // A fresh engine per case keeps an earlier case's sanitised value from showing through.
    for (const auto& c : cases)
    {
        GravityEngine engine;
        Parameters p;
        c.set (p);
        engine.setParameters (p);
        EXPECT_EQ (c.get (Probe::target (engine)), c.expected) << c.name;
    }
}

TEST (EngineParameters, DerivedValuesFollowTheirFormulas)
{
    GravityEngine engine;
    engine.prepare (48000.0, 2);

    Parameters p;
    p.alignAttack = 7;
    p.trackHold = 1000.0f;
    p.trackThresh = -60.0f;
    p.gravityWidth = 1.0f;
    p.elasticity = 0.05f;
    p.followRelease = 40.0f;
    engine.setParameters (p);

    // alignAttack 7 clamps to 2, whose rate is 110 Hz in radians per second; -3 later clamps to 0,
    // which gives 40 Hz. The product is formed in float, so an exact match needs the engine to
    // form it the same way.
    EXPECT_EQ (Probe::alignAttackRate (engine), 110.0f * 6.2831855f);
    // At 48000 Hz, 1000 ms of hold is 48000 samples. -60 dB is an amplitude of 0.001, which the
    // threshold scales by 0.64.
    EXPECT_EQ (Probe::trackHoldSamples (engine), 48000);
    EXPECT_NEAR (Probe::trackThreshold (engine), 0.001f * 0.64f, 1e-9f);
    EXPECT_EQ (Probe::returnDamping (engine), 0.12f);
    // A gravity width of 1 slows the right spring by a factor of 1.08. A width of 0 leaves both
    // sides equal.
    EXPECT_NEAR (Probe::springRateR (engine), Probe::springRateL (engine) / 1.08f, 1e-4f);
    // A 40 ms time constant is 1920 samples at 48000 Hz, so the coefficient is 1 - e^(-1/1920).
    EXPECT_NEAR (Probe::followReleaseCoef (engine), 1.0 - std::exp (-1.0 / (0.04 * 48000.0)), 1e-8);

    // Orbit is the undamped period of the spring.
    const double periodMs = 2.0 * M_PI / Probe::springRateL (engine) * 1000.0;
    // The spring rate is in radians per second, so the default orbit of 280 must come out as a 280
    // ms period.
    EXPECT_NEAR (periodMs, 280.0, 0.01);

    p.alignAttack = -3;
    p.trackHold = 0.0f;
    p.gravityWidth = 0.0f;
    engine.setParameters (p);
    EXPECT_EQ (Probe::alignAttackRate (engine), 40.0f * 6.2831855f);
    EXPECT_EQ (Probe::trackHoldSamples (engine), 0);
    EXPECT_EQ (Probe::springRateR (engine), Probe::springRateL (engine));
}

// A step in Mix, Pull or Mass glides with a 20 ms one-pole and one in the
// Event Horizon with a 10 ms one: one time constant after the step the
// smoothed value has covered 1 - 1/e of the way, sample by sample.
TEST (EngineParameters, StepsGlideWithTheirTimeConstants)
{
    struct Case
    {
        const char* name;
        float Parameters::*field;
        float Probe::Smoothed::*smoothed;
        float from, to;
        double seconds;
    };
    const Case cases[] = {
        { "mix", &Parameters::mix, &Probe::Smoothed::mix, 0.0f, 1.0f, 0.02 },
        { "pull", &Parameters::pull, &Probe::Smoothed::pull, 1.0f, 0.2f, 0.02 },
        { "mass", &Parameters::mass, &Probe::Smoothed::mass, 0.1f, 0.9f, 0.02 },
        { "horizon", &Parameters::horizon, &Probe::Smoothed::horizon, 200.0f, 1200.0f, 0.01 },
    };
    const double rate = 48000.0;
    for (const auto& c : cases)
    {
        Parameters p;
        p.*c.field = c.from;
        // The ratios below assume the smoothed value sits at c.from before the step.
        auto engine = test::makePreparedEngine (p, rate, 1);
        p.*c.field = c.to;
        engine->setParameters (p);

        // At 48000 Hz, 0.02 s is 960 samples and 0.01 s is 480.
        const int timeConstant = static_cast<int> (c.seconds * rate);
        std::vector<float> silence (static_cast<size_t> (timeConstant), 0.0f);
        float* main[] = { silence.data() };
        // After one sample, a one-pole with a time constant of N samples has covered 1 - e^(-1/N).
        // For N = 960 that is about 0.00104 of the step.
        engine->process (main, 1, nullptr, 0, 1);
        const double firstStep = (Probe::current (*engine).*c.smoothed - c.from) / (c.to - c.from);
        EXPECT_NEAR (firstStep, 1.0 - std::exp (-1.0 / timeConstant), 1e-6) << c.name;

        // With these N - 1 samples, N have passed in all, so about 0.632 of the step is covered.
        engine->process (main, 1, nullptr, 0, timeConstant - 1);
        const double covered = (Probe::current (*engine).*c.smoothed - c.from) / (c.to - c.from);
        EXPECT_NEAR (covered, 1.0 - std::exp (-1.0), 1e-4) << c.name;
    }
}

TEST (EngineParameters, TuningLiesInsideItsRanges)
{
    // The constants must keep their order: the rearm threshold lies below the hit threshold, which
    // lies below 1, and the fast onset is shorter than the slow one.
    const auto t = GravityEngine::kTuning;
    EXPECT_GT (t.orbitScale, 0.0f);
    EXPECT_GT (t.attackDamping, 0.0f);
    EXPECT_LE (t.attackDamping, 1.0f);
    EXPECT_GT (t.minAttackHz, 0.0f);
    EXPECT_LT (t.rearmThreshold, t.hitThreshold);
    EXPECT_LT (t.hitThreshold, 1.0f);
    EXPECT_GE (t.rearmThreshold, 0.0f);
    EXPECT_GT (t.onsetFloor, 0.0f);
    EXPECT_GE (t.onsetOffset, 0.0f);
    EXPECT_LT (t.onsetOffset, 1.0f);
    EXPECT_GT (t.fastOnsetMs, 0.0f);
    EXPECT_LT (t.fastOnsetMs, t.slowOnsetMs);
    EXPECT_GT (t.hitDecayMs, 0.0f);
}
} // namespace
} // namespace velmora
