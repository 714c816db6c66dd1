/*
 * Checks the factory preset table against the default and sanitised snapshots. The last row must
 * equal the defaults, Init must differ from them in three fields, and every row must survive
 * sanitising unchanged while keeping the detector-source rule. Categories must appear in a fixed
 * order, and a few rows are spot-checked. Fields are compared by walking valueList with visitField
 * rather than by naming them, so each comparison covers whatever fields that list holds.
 */
#include "FactoryPresets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using velmora::factoryPresets;
using velmora::ParameterSnapshot;
/** Compares all 28 fields in value-list order, so a field added later is not missed. */
std::vector<std::string> differingFields (const ParameterSnapshot& a, const ParameterSnapshot& b)
{
    // Collects differing IDs in valueList order, so callers can compare the result against an
    // ordered expected vector.
    std::vector<std::string> ids;
    for (const auto* p : velmora::valueList)
        if (! velmora::visitField (*p, [] (const auto& x, const auto& y) { return x == y; }, a, b))
            ids.push_back (p->id);
    return ids;
}

TEST (FactoryPresets, LastRowIsTheDefaultSetUnderItsStartName)
{
    // Assumes the table is non-empty.
    const auto& last = factoryPresets.back();
    EXPECT_STREQ (last.name, "Factory Default");
    EXPECT_STREQ (last.category, "Basic");
    EXPECT_TRUE (differingFields (last.params, velmora::defaultSnapshot()).empty());
}

TEST (FactoryPresets, InitDiffersFromTheDefaultsInThreeValues)
{
    EXPECT_STREQ (factoryPresets[0].name, "Init");
    const std::vector<std::string> expected { "pull", "scEnable", "alignMode" };
    // The expected vector follows valueList order, so reordering that list fails this test even
    // when the same three fields differ.
    EXPECT_EQ (differingFields (factoryPresets[0].params, velmora::defaultSnapshot()), expected);
    EXPECT_EQ (factoryPresets[0].params.pull, 1.0f);
    EXPECT_EQ (factoryPresets[0].params.alignMode, 1);
}

TEST (FactoryPresets, RowsAreInRangeUniqueAndFollowTheDetectorRule)
{
    std::set<std::string> names;
    for (const auto& row : factoryPresets)
    {
        EXPECT_TRUE (names.insert (row.name).second) << row.name;
        // A row counts as in range when sanitising it changes no field, checked with the same
        // field-by-field comparison.
        EXPECT_TRUE (differingFields (row.params, velmora::sanitiseSnapshot (row.params)).empty()) << row.name;
        // Both source selectors must equal detectMode in every row. The full table in
        // FactoryTableTest holds 0 or 1 for all three.
        EXPECT_EQ (row.params.freqSource, row.params.detectMode) << row.name;
        EXPECT_EQ (row.params.horizonSource, row.params.detectMode) << row.name;
        EXPECT_EQ (row.params.triggerFreq, 55.0f) << row.name;
        // The three switches are read as booleans: followRise and alignGuard are on in every row,
        // and scFallback is off.
        EXPECT_TRUE (row.params.followRise && row.params.alignGuard && ! row.params.scFallback) << row.name;
    }
}

TEST (FactoryPresets, CategoriesInOrderOfFirstAppearance)
{
    std::vector<std::string> categories;
    // A category is pushed only the first time it is seen, so the result lists categories in the
    // order of their first row.
    for (const auto& row : factoryPresets)
        if (categories.empty() || std::find (categories.begin(), categories.end(), row.category) == categories.end())
            categories.push_back (row.category);

    const std::vector<std::string> expected { "Sidechain", "Bass", "Fx", "Space", "Drums", "Basic" };
    EXPECT_EQ (categories, expected);
}

TEST (FactoryPresets, SpotChecksOfTheTable)
{
    // The literals are converted to the field types, and EXPECT_EQ compares floats exactly, so the
    // table must hold these exact values.
    struct Row { int index; const char* name; float mass, orbit, horizon, elasticity; int horizonMode; bool polarity; int alignMode; float alignPhase; };
    const Row rows[] = {
        { 4, "Kick>Bass Anti-Phase", 0.55f, 280, 1800, 0.3f, 0, false, 3, 150 },
        { 6, "Kick>Bass Outfall Hard", 0.7f, 220, 300, 0.3f, 0, true, 0, 90 },
        { 8, "808 Rubber", 0.7f, 650, 220, 0.14f, 0, true, 0, 90 },
        { 12, "Wide Swirl", 0.45f, 1000, 900, 0.12f, 2, true, 0, 90 },
        { 19, "Mid Ripple", 0.5f, 160, 1200, 0.15f, 2, false, 0, 90 },
    };

    for (const auto& r : rows)
    {
        // Indices are positions in factoryPresets, with Init at 0. For example, index 4 is
        // Kick>Bass Anti-Phase.
        const auto& p = factoryPresets[static_cast<std::size_t> (r.index)];
        EXPECT_STREQ (p.name, r.name);
        EXPECT_EQ (p.params.mass, r.mass) << r.name;
        EXPECT_EQ (p.params.orbit, r.orbit) << r.name;
        EXPECT_EQ (p.params.horizon, r.horizon) << r.name;
        EXPECT_EQ (p.params.elasticity, r.elasticity) << r.name;
        EXPECT_EQ (p.params.horizonMode, r.horizonMode) << r.name;
        EXPECT_EQ (p.params.polarity, r.polarity) << r.name;
        EXPECT_EQ (p.params.alignMode, r.alignMode) << r.name;
        EXPECT_EQ (p.params.alignPhase, r.alignPhase) << r.name;
    }
}

} // namespace
