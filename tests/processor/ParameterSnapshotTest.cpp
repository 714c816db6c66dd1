/*
 * Tests the value record that holds every parameter: that its fields are declared in a fixed
 * order, and that its defaults and clamp ranges agree with the live parameters of a processor. It
 * also covers how sanitiseSnapshot treats NaN, infinite and out-of-range values, and how
 * migrateSnapshot treats each stored version. The range test passes PastTheEnds to
 * velmora::visitField, which pushes one field to its extremes in two snapshots; each is then
 * sanitised and read back through plainValueOf. The migration tests start from nonDefaultSnapshot
 * and use two helpers to check which groups of fields survive each version.
 */
#include "ProcessorFixture.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace
{
using velmora::ParameterSnapshot;
using velmora::test::snapshotsEqual;

/** Sets the first field far above its range and the second far below. */
struct PastTheEnds
{
    // The float extremes are finite, so they test clamping to the range ends rather than NaN
    // handling.
    void operator() (float& high, float& low) const { high = 1.0e30f; low = -1.0e30f; }
    // The int32 extremes put a choice index as far outside its list as it can go, so clamping must
    // give the first and last choice even from these values.
    void operator() (std::int32_t& high, std::int32_t& low) const
    {
        high = std::numeric_limits<std::int32_t>::max();
        low = std::numeric_limits<std::int32_t>::min();
    }
    // A bool has only two values, so the two ends are simply true and false; the test below checks
    // only the kind for toggles.
    void operator() (bool& high, bool& low) const { high = true; low = false; }
};

// Strictly increasing offsets mean the struct declares its fields in exactly this list's order.
// Moving a field in the struct fails the test, reporting the index of the later field in the first
// pair out of order. This order differs from the value-list order used by PresetManager, for
// example polarity before elasticity.
TEST (ParameterSnapshot, FieldsAreDeclaredInTheStoredRecordOrder)
{
    const std::size_t offsets[] {
        offsetof (ParameterSnapshot, mass), offsetof (ParameterSnapshot, pull),
        offsetof (ParameterSnapshot, orbit), offsetof (ParameterSnapshot, horizon),
        offsetof (ParameterSnapshot, mix), offsetof (ParameterSnapshot, scEnable),
        offsetof (ParameterSnapshot, polarity), offsetof (ParameterSnapshot, elasticity),
        offsetof (ParameterSnapshot, gravityWidth), offsetof (ParameterSnapshot, horizonMode),
        offsetof (ParameterSnapshot, horizonSlope), offsetof (ParameterSnapshot, detectMode),
        offsetof (ParameterSnapshot, freqSource), offsetof (ParameterSnapshot, horizonSource),
        offsetof (ParameterSnapshot, triggerFreq), offsetof (ParameterSnapshot, triggerWidth),
        offsetof (ParameterSnapshot, followThresh), offsetof (ParameterSnapshot, followRange),
        offsetof (ParameterSnapshot, followRelease), offsetof (ParameterSnapshot, trackThresh),
        offsetof (ParameterSnapshot, trackSpeed), offsetof (ParameterSnapshot, trackHold),
        offsetof (ParameterSnapshot, followRise), offsetof (ParameterSnapshot, scFallback),
        offsetof (ParameterSnapshot, alignMode), offsetof (ParameterSnapshot, alignPhase),
        offsetof (ParameterSnapshot, alignGuard), offsetof (ParameterSnapshot, alignAttack),
    };

    // The loop starts at 1 so that each offset is compared with its predecessor.
    for (size_t i = 1; i < std::size (offsets); ++i)
        EXPECT_LT (offsets[i - 1], offsets[i]) << "field " << i;
}

TEST (ParameterSnapshot, DefaultsAndClampRangesMatchTheParameters)
{
    VelmoraAudioProcessor processor;
    // Three sources of defaults must agree: defaultSnapshot(), the struct's member initialisers,
    // and the parameter tree's defaults as read back by captureParameters on a fresh processor.
    const auto defaults = velmora::defaultSnapshot();
    EXPECT_TRUE (snapshotsEqual (defaults, ParameterSnapshot {}));
    EXPECT_TRUE (snapshotsEqual (defaults, processor.presetManager.captureParameters()));

    // Every field driven past both ends of its range must come back to the
    // ends of the live parameter's range (or its first and last choice).
    for (const auto& p : velmora::parameterTable)
    {
        // Every id in parameterTable must exist in the processor's tree; ASSERT ends the test at
        // the first missing one.
        auto* parameter = processor.parameters.getParameter (p.id);
        ASSERT_NE (parameter, nullptr) << p.id;
        const auto& range = parameter->getNormalisableRange();

        // Both snapshots start at the defaults, and visitField changes only the field for p, one
        // in each.
        ParameterSnapshot high, low;
        velmora::visitField (p, PastTheEnds {}, high, low);
        // For a choice, plainValueOf yields the index as a float. So, with four choices, the
        // clamped high end reads 3.0f.
        const float highest = velmora::plainValueOf (p, velmora::sanitiseSnapshot (high));
        const float lowest = velmora::plainValueOf (p, velmora::sanitiseSnapshot (low));

        // The branch follows the live parameter's JUCE type, and the table's kind must agree with
        // it.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        {
            EXPECT_EQ (p.kind, velmora::ParameterKind::choice) << p.id;
            EXPECT_EQ (highest, static_cast<float> (choice->choices.size() - 1)) << p.id;
            EXPECT_EQ (lowest, 0.0f) << p.id;
        }
        else if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
        {
            EXPECT_EQ (p.kind, velmora::ParameterKind::toggle) << p.id;
        }
        else
        {
            EXPECT_EQ (p.kind, velmora::ParameterKind::real) << p.id;
            // The comparison is exact: clamping must land on range.end and range.start themselves.
            EXPECT_EQ (highest, range.end) << p.id;
            EXPECT_EQ (lowest, range.start) << p.id;
        }
    }
}

TEST (ParameterSnapshot, SanitisingClampsEveryFieldIntoItsRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    ParameterSnapshot s;
    s.mass = nan;
    s.orbit = 5000.0f;
    s.horizon = 10.0f;
    s.pull = 0.0004f;
    s.mix = -inf;
    s.triggerFreq = inf;
    s.alignPhase = -181.0f;
    s.horizonMode = -3;
    s.alignMode = 7;
    s.alignAttack = 9;
    s.detectMode = std::numeric_limits<std::int32_t>::min();
    s.polarity = true;
    s.followRise = false;

    // Expected results: NaN mass becomes 0. Values above the range go to its end (orbit 5000 to
    // 1200, +inf triggerFreq to 20000). Values below go to its start (horizon 10 to 60, -inf mix
    // to 0, phase -181 to -180). Choice indices -3 and INT32_MIN become 0, alignMode 7 becomes 3
    // and alignAttack 9 becomes 2, so those lists hold four and three entries. Bools pass through
    // unchanged.
    const auto clean = velmora::sanitiseSnapshot (s);
    EXPECT_EQ (clean.mass, 0.0f);
    EXPECT_EQ (clean.orbit, 1200.0f);
    EXPECT_EQ (clean.horizon, 60.0f);
    EXPECT_EQ (clean.pull, 0.0004f); // not snapped to the 0.001 grid
    EXPECT_EQ (clean.mix, 0.0f);
    EXPECT_EQ (clean.triggerFreq, 20000.0f);
    EXPECT_EQ (clean.alignPhase, -180.0f);
    EXPECT_EQ (clean.horizonMode, 0);
    EXPECT_EQ (clean.alignMode, 3);
    EXPECT_EQ (clean.alignAttack, 2);
    EXPECT_EQ (clean.detectMode, 0);
    EXPECT_TRUE (clean.polarity);
    EXPECT_FALSE (clean.followRise);
    EXPECT_EQ (clean.elasticity, 0.3f); // in range: untouched
}

// Sets all 28 fields, mostly away from their defaults, so the migration tests can see which ones
// survive. Every value lies inside its range, which the version-two test relies on, since
// migration from there only clamps.
ParameterSnapshot nonDefaultSnapshot()
{
    ParameterSnapshot s;
    s.mass = 0.7f;
    s.pull = 0.2f;
    s.orbit = 600.0f;
    s.horizon = 900.0f;
    s.mix = 0.4f;
    s.scEnable = true;
    s.polarity = true;
    s.elasticity = 0.8f;
    s.gravityWidth = 0.6f;
    s.horizonMode = 2;
    s.horizonSlope = 1;
    s.detectMode = 1;
    s.freqSource = 1;
    s.horizonSource = 1;
    s.triggerFreq = 300.0f;
    s.triggerWidth = 2.0f;
    s.followThresh = -30.0f;
    s.followRange = 20.0f;
    s.followRelease = 100.0f;
    s.trackThresh = -40.0f;
    s.trackSpeed = 4.0f;
    s.trackHold = 200.0f;
    s.followRise = false;
    s.scFallback = true;
    s.alignMode = 2;
    s.alignPhase = -45.0f;
    s.alignGuard = false;
    s.alignAttack = 0;
    return s;
}

// Everything that did not exist before version 2 takes the settings that
// reproduce the old sound: Hit on a manual frequency, defaults elsewhere.
void expectVersionTwoFieldsReset (const ParameterSnapshot& m)
{
    // A value-initialised snapshot supplies the defaults. The three source and mode choices are
    // compared with a literal 0 instead.
    const ParameterSnapshot d;
    EXPECT_EQ (m.detectMode, 0);
    EXPECT_EQ (m.freqSource, 0);
    EXPECT_EQ (m.horizonSource, 0);
    EXPECT_EQ (m.triggerFreq, d.triggerFreq);
    EXPECT_EQ (m.triggerWidth, d.triggerWidth);
    EXPECT_EQ (m.followThresh, d.followThresh);
    EXPECT_EQ (m.followRange, d.followRange);
    EXPECT_EQ (m.followRelease, d.followRelease);
    EXPECT_EQ (m.trackThresh, d.trackThresh);
    EXPECT_EQ (m.trackSpeed, d.trackSpeed);
    EXPECT_EQ (m.trackHold, d.trackHold);
    EXPECT_EQ (m.followRise, d.followRise);
    EXPECT_EQ (m.scFallback, d.scFallback);
    EXPECT_EQ (m.alignMode, d.alignMode);
    EXPECT_EQ (m.alignPhase, d.alignPhase);
    EXPECT_EQ (m.alignGuard, d.alignGuard);
    EXPECT_EQ (m.alignAttack, d.alignAttack);
}

// The six fields checked here survive migration from every version tested.
void expectVersionZeroFieldsKept (const ParameterSnapshot& m, const ParameterSnapshot& original)
{
    EXPECT_EQ (m.mass, original.mass);
    EXPECT_EQ (m.pull, original.pull);
    EXPECT_EQ (m.orbit, original.orbit);
    EXPECT_EQ (m.horizon, original.horizon);
    EXPECT_EQ (m.mix, original.mix);
    EXPECT_EQ (m.scEnable, original.scEnable);
}

// Version 0 and anything below it take the same path. INT_MIN shows that the version is only
// compared, so even the lowest int works.
TEST (ParameterSnapshot, MigratingFromVersionZeroResetsEverythingAfterTheBasics)
{
    const auto original = nonDefaultSnapshot();

    for (int version : { 0, -1, std::numeric_limits<int>::min() })
    {
        const auto m = velmora::migrateSnapshot (original, version);
        expectVersionZeroFieldsKept (m, original);
        // The version-one fields return to their defaults: elasticity 0.3, gravityWidth 0,
        // polarity off, both horizon settings 0.
        EXPECT_EQ (m.elasticity, 0.3f);
        EXPECT_EQ (m.gravityWidth, 0.0f);
        EXPECT_FALSE (m.polarity);
        EXPECT_EQ (m.horizonMode, 0);
        EXPECT_EQ (m.horizonSlope, 0);
        expectVersionTwoFieldsReset (m);
    }
}

// From version 1, the horizon and spring fields set in nonDefaultSnapshot are kept, and only the
// version-two group is reset.
TEST (ParameterSnapshot, MigratingFromVersionOneKeepsTheSpringShaping)
{
    const auto original = nonDefaultSnapshot();
    const auto m = velmora::migrateSnapshot (original, 1);

    expectVersionZeroFieldsKept (m, original);
    EXPECT_EQ (m.elasticity, original.elasticity);
    EXPECT_EQ (m.gravityWidth, original.gravityWidth);
    EXPECT_EQ (m.polarity, original.polarity);
    EXPECT_EQ (m.horizonMode, original.horizonMode);
    EXPECT_EQ (m.horizonSlope, original.horizonSlope);
    expectVersionTwoFieldsReset (m);
}

// For version 2 and above, including INT_MAX, an in-range snapshot comes back unchanged. The
// out-of-range orbit afterwards shows that clamping still applies on this path.
TEST (ParameterSnapshot, MigratingFromVersionTwoOrLaterOnlyClamps)
{
    auto original = nonDefaultSnapshot();
    for (int version : { 2, 3, std::numeric_limits<int>::max() })
        EXPECT_TRUE (snapshotsEqual (velmora::migrateSnapshot (original, version), original)) << version;

    original.orbit = 9000.0f;
    EXPECT_EQ (velmora::migrateSnapshot (original, 2).orbit, 1200.0f);
}

// Worked example. A default snapshot with four changes, migrated from version 0, loses detectMode
// 1, polarity true and triggerFreq 300, which become 0, false and 55. Mass 0.7 is kept, and
// elasticity stays at its default of 0.3.
TEST (ParameterSnapshot, MigrationExampleFromVersionZero)
{
    ParameterSnapshot s;
    s.detectMode = 1;
    s.polarity = true;
    s.triggerFreq = 300.0f;
    s.mass = 0.7f;

    const auto m = velmora::migrateSnapshot (s, 0);
    EXPECT_EQ (m.detectMode, 0);
    EXPECT_FALSE (m.polarity);
    EXPECT_EQ (m.triggerFreq, 55.0f);
    EXPECT_EQ (m.elasticity, 0.3f);
    EXPECT_EQ (m.mass, 0.7f);
}
} // namespace
