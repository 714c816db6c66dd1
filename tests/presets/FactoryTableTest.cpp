// The whole factory table, row by row and field by field, written out here
// from the published preset list rather than taken from the code under test:
// any change to a factory preset's sound must show up as a failure here.
#include "FactoryPresets.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using velmora::ParameterSnapshot;

/** The columns that differ between rows, in the snapshot's field order. */
struct Row
{
    // Must match the preset's name exactly; it is compared with EXPECT_STREQ.
    const char* name;
    const char* category;
    // The orbit and horizon columns are written as integers in the table and converted to float
    // here.
    float mass, pull, orbit, horizon, mix;
    // Stored as int and compared only after conversion to float, so the snapshot may hold these
    // fields as int or bool.
    int scEnable, polarity;
    float elasticity, gravityWidth;
    int horizonMode, horizonSlope, detectMode, freqSource, horizonSource, alignMode;
    float alignPhase;
    // The last column; the table holds the values 0, 1 and 2.
    int alignAttack;
};

// clang-format off
const Row expectedRows[] {
    //  name                      category     mass   pull   orbit  horizon mix  sc pol elast  gWidth hM hS det frq hSrc align phase attack
    { "Init",                    "Sidechain", 0.55f, 1.0f,   280, 1800, 1.0f, 1, 0, 0.3f,  0.0f, 0, 0, 1, 1, 1, 1,  90, 1 },
    { "Kick>Bass Constructive",  "Sidechain", 0.55f, 1.0f,   280, 1800, 1.0f, 1, 0, 0.3f,  0.0f, 0, 0, 1, 1, 1, 2,  90, 1 },
    { "Kick>Bass Smooth",        "Sidechain", 0.55f, 1.0f,   280, 1800, 1.0f, 1, 0, 0.3f,  0.0f, 0, 0, 1, 1, 1, 1,  90, 0 },
    { "Kick>Bass Punchy",        "Sidechain", 0.55f, 1.0f,   280, 1800, 1.0f, 1, 0, 0.3f,  0.0f, 0, 0, 1, 1, 1, 1,  90, 2 },
    { "Kick>Bass Anti-Phase",    "Sidechain", 0.55f, 1.0f,   280, 1800, 1.0f, 1, 0, 0.3f,  0.0f, 0, 0, 1, 1, 1, 3, 150, 1 },
    { "Kick>Bass Outfall Pop",   "Sidechain", 0.55f, 0.5f,   280,  300, 1.0f, 1, 1, 0.3f,  0.0f, 0, 0, 0, 0, 0, 0,  90, 1 },
    { "Kick>Bass Outfall Hard",  "Sidechain", 0.7f,  1.0f,   220,  300, 1.0f, 1, 1, 0.3f,  0.0f, 0, 0, 0, 0, 0, 0,  90, 1 },
    { "Bass>Pad Align",          "Sidechain", 0.55f, 0.75f,  280, 1800, 1.0f, 1, 0, 0.3f,  0.0f, 0, 0, 1, 1, 1, 1,  90, 0 },
    { "808 Rubber",              "Bass",      0.7f,  0.8f,   650,  220, 1.0f, 0, 1, 0.14f, 0.0f, 0, 0, 0, 0, 0, 0,  90, 1 },
    { "Sub Dive",                "Bass",      0.8f,  1.0f,   900,  120, 1.0f, 0, 0, 0.2f,  0.1f, 0, 1, 0, 0, 0, 0,  90, 1 },
    { "Hat Shimmer",             "Fx",        0.5f,  0.25f,  120, 6000, 0.6f, 0, 0, 0.2f,  0.6f, 1, 0, 0, 0, 0, 0,  90, 1 },
    { "Vocal Float",             "Fx",        0.5f,  0.2f,   500, 2000, 0.5f, 0, 0, 0.25f, 0.5f, 2, 0, 0, 0, 0, 0,  90, 1 },
    { "Wide Swirl",              "Space",     0.45f, 0.6f,  1000,  900, 0.7f, 0, 1, 0.12f, 1.0f, 2, 0, 0, 0, 0, 0,  90, 1 },
    { "Sub Implosion",           "Bass",      0.7f,  0.8f,   320,  140, 1.0f, 0, 0, 0.22f, 0.2f, 0, 1, 0, 0, 0, 0,  90, 1 },
    { "Elastic Room",            "Space",     0.6f,  0.65f,  700,  900, 0.8f, 0, 0, 0.12f, 0.7f, 0, 0, 0, 0, 0, 0,  90, 1 },
    { "Tight Punch",             "Drums",     0.65f, 0.35f,   90, 2500, 1.0f, 0, 0, 0.55f, 0.0f, 0, 1, 0, 0, 0, 0,  90, 1 },
    { "Drift Pad",               "Space",     0.4f,  0.55f, 1100,  600, 0.6f, 0, 1, 0.18f, 1.0f, 2, 0, 0, 0, 0, 0,  90, 1 },
    { "Hard Infall",             "Bass",      0.85f, 1.0f,   200, 5000, 1.0f, 0, 0, 0.3f,  0.0f, 0, 0, 0, 0, 0, 0,  90, 1 },
    { "Outfall Bloom",           "Fx",        0.6f,  0.7f,   450, 3000, 0.9f, 0, 1, 0.25f, 0.4f, 1, 0, 0, 0, 0, 0,  90, 1 },
    { "Mid Ripple",              "Fx",        0.5f,  0.45f,  160, 1200, 0.7f, 0, 0, 0.15f, 0.5f, 2, 1, 0, 0, 0, 0,  90, 1 },
    { "Factory Default",         "Basic",     0.55f, 0.5f,   280, 1800, 1.0f, 0, 0, 0.3f,  0.0f, 0, 0, 1, 1, 1, 0,  90, 1 },
};
// clang-format on

bool sameBits (float a, float b)
{
    // Compares raw bits rather than values, which is stricter than ==. -0.0f and 0.0f count as
    // different, and a NaN matches only a NaN with the same bits.
    return std::memcmp (&a, &b, sizeof a) == 0;
}

// Converts both the actual field and the expected value to float and compares their bits. The
// macro relies on locals named actual and row in the calling scope. The failure message streams
// the unconverted values. The small integers in the table convert to float exactly.
#define VELMORA_EXPECT_FIELD(field, expected) \
    EXPECT_TRUE (sameBits (static_cast<float> (actual.field), static_cast<float> (expected))) \
        << row.name << ": " #field " is " << actual.field << ", expected " << (expected)

TEST (FactoryTable, EveryRowHoldsExactlyItsPublishedValues)
{
    // A fatal check on the counts, so the index loop below cannot read past the end of
    // factoryPresets.
    ASSERT_EQ (std::size (expectedRows), velmora::factoryPresets.size());

    // Rows are matched by position, so inserting or reordering a preset fails at the first shifted
    // index even when the set of presets is unchanged.
    for (std::size_t index = 0; index < std::size (expectedRows); ++index)
    {
        const auto& row = expectedRows[index];
        const auto& preset = velmora::factoryPresets[index];
        const ParameterSnapshot& actual = preset.params;
        // Tags every failure in this iteration with the row index, since one row can produce
        // several field failures.
        SCOPED_TRACE (index);

        EXPECT_STREQ (preset.name, row.name);
        EXPECT_STREQ (preset.category, row.category);

        // Each line checks one column. For example, in row 4 alignMode 3 becomes 3.0f on both
        // sides, and alignPhase 150 must match bit for bit.
        VELMORA_EXPECT_FIELD (mass, row.mass);
        VELMORA_EXPECT_FIELD (pull, row.pull);
        VELMORA_EXPECT_FIELD (orbit, row.orbit);
        VELMORA_EXPECT_FIELD (horizon, row.horizon);
        VELMORA_EXPECT_FIELD (mix, row.mix);
        VELMORA_EXPECT_FIELD (scEnable, row.scEnable);
        VELMORA_EXPECT_FIELD (polarity, row.polarity);
        VELMORA_EXPECT_FIELD (elasticity, row.elasticity);
        VELMORA_EXPECT_FIELD (gravityWidth, row.gravityWidth);
        VELMORA_EXPECT_FIELD (horizonMode, row.horizonMode);
        VELMORA_EXPECT_FIELD (horizonSlope, row.horizonSlope);
        VELMORA_EXPECT_FIELD (detectMode, row.detectMode);
        VELMORA_EXPECT_FIELD (freqSource, row.freqSource);
        VELMORA_EXPECT_FIELD (horizonSource, row.horizonSource);
        VELMORA_EXPECT_FIELD (alignMode, row.alignMode);
        VELMORA_EXPECT_FIELD (alignPhase, row.alignPhase);
        VELMORA_EXPECT_FIELD (alignAttack, row.alignAttack);

        // The columns that are the same in every row.
        VELMORA_EXPECT_FIELD (triggerFreq, 55.0f);
        VELMORA_EXPECT_FIELD (triggerWidth, 1.0f);
        // The negative thresholds must match in their sign bit as well, because sameBits compares
        // every bit.
        VELMORA_EXPECT_FIELD (followThresh, -50.0f);
        VELMORA_EXPECT_FIELD (followRange, 40.0f);
        VELMORA_EXPECT_FIELD (followRelease, 40.0f);
        VELMORA_EXPECT_FIELD (trackThresh, -60.0f);
        VELMORA_EXPECT_FIELD (trackSpeed, 16.0f);
        VELMORA_EXPECT_FIELD (trackHold, 50.0f);
        // The switch fields become 1.0f or 0.0f after conversion, so a bool true and an int 1 both
        // pass.
        VELMORA_EXPECT_FIELD (followRise, 1);
        // 0 converts to +0.0f, which both int 0 and false produce.
        VELMORA_EXPECT_FIELD (scFallback, 0);
        VELMORA_EXPECT_FIELD (alignGuard, 1);
    }
}

#undef VELMORA_EXPECT_FIELD
} // namespace
