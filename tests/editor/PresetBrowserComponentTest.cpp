// The preset bar without windows: layout, hit areas, hover, stepping through
// presets, A/B and the modified mark.
#include "PresetBarFixture.h"

#include "presets/FactoryPresets.h"

namespace
{
using velmora::PresetBrowserComponent;
using Area = PresetBrowserComponent::Area;
using BarTest = velmora::test::PresetBarFixture;

TEST_F (BarTest, LaysOutSevenBoxesAtTheEditorSize)
{
    auto& bar = makeBar();
    const std::pair<Area, juce::Rectangle<float>> expected[] = {
        { Area::previous, { 0, 0, 26, 28 } },   { Area::name, { 30, 0, 286, 28 } },
        { Area::next, { 320, 0, 26, 28 } },     { Area::compareA, { 356, 0, 24, 28 } },
        { Area::compareB, { 380, 0, 24, 28 } }, { Area::copy, { 408, 0, 44, 28 } },
        { Area::save, { 458, 0, 52, 28 } },
    };
    for (const auto& [area, box] : expected)
        EXPECT_EQ (bar.getAreaBounds (area), box) << "area " << area;
}

TEST_F (BarTest, HitTestIncludesTopLeftEdgesAndExcludesGapsAndFarEdges)
{
    auto& bar = makeBar();
    const std::pair<juce::Point<float>, Area> cases[] = {
        { { 0.0f, 0.0f }, Area::previous },  { { 25.99f, 27.99f }, Area::previous },
        { { 26.0f, 10.0f }, Area::none },    { { 29.99f, 10.0f }, Area::none },
        { { 30.0f, 10.0f }, Area::name },    { { 316.0f, 10.0f }, Area::none },
        { { 345.9f, 10.0f }, Area::next },   { { 350.0f, 10.0f }, Area::none },
        { { 379.9f, 10.0f }, Area::compareA }, { { 380.0f, 10.0f }, Area::compareB },
        { { 405.0f, 10.0f }, Area::none },   { { 430.0f, 27.0f }, Area::copy },
        { { 509.9f, 0.0f }, Area::save },    { { 510.0f, 0.0f }, Area::none },
        { { 100.0f, 28.0f }, Area::none },   { { 100.0f, -0.1f }, Area::none },
    };
    for (const auto& [point, area] : cases)
        EXPECT_EQ (bar.hitTestArea (point), area) << point.toString();
}

TEST_F (BarTest, HoverFollowsTheMouseOneBoxAtATimeAndLeavingClearsIt)
{
    auto& bar = makeBar();
    moveTo ({ 390.0f, 14.0f });
    EXPECT_EQ (bar.getHoveredArea(), Area::compareB);
    moveTo ({ 20.0f, 14.0f });
    EXPECT_EQ (bar.getHoveredArea(), Area::previous);
    // x = 28 falls in the gap between previous (ends at 26) and name (starts at 30).
    moveTo ({ 28.0f, 14.0f });
    EXPECT_EQ (bar.getHoveredArea(), Area::none);
    moveTo ({ 480.0f, 14.0f });
    // The mouse was last over save, so the cleared hover comes from the exit, not from a position.
    leave();
    EXPECT_EQ (bar.getHoveredArea(), Area::none);
}

TEST_F (BarTest, StartsWithTheDefaultsUntilTheFirstRefresh)
{
    // Preset 3 and slot B are set before the bar exists. The bar still shows "" and slot 0 until
    // its first refresh.
    presets().selectPreset (3);
    presets().abCompare.activeSlot = 1;
    auto& bar = makeBar();
    EXPECT_EQ (bar.getShownName(), "");
    EXPECT_EQ (bar.getShownSlot(), 0);
    bar.refresh();
    EXPECT_EQ (bar.getShownName(), juce::String (velmora::factoryPresets[3].name));
    EXPECT_EQ (bar.getShownSlot(), 1);
}

TEST_F (BarTest, ConstructionRescansSoUserPresetsCountAtOnce)
{
    addUserPreset ("One.vpreset", "One");
    makeBar();
    // With one user file, the count is factory + 1 right after construction, with no rescan call
    // by the test.
    EXPECT_EQ (presets().getNumPresets(), velmora::kNumFactoryPresets + 1);
}

// Presets: 21 factory rows, then "Alpha" (21) and "Beta" (22).
struct StepCase
{
    const char* current;
    Area box;
    int expectedIndex;
};

TEST_F (BarTest, PreviousAndNextWrapOverFactoryAndUserPresets)
{
    // The files are written Beta first, yet the user rows come out as Alpha then Beta.
    addUserPreset ("b.vpreset", "Beta");
    addUserPreset ("a.vpreset", "Alpha");
    // With 21 factory rows, last is 22 (Beta).
    const auto last = velmora::kNumFactoryPresets + 1;
    const StepCase cases[] = {
        { "Factory Default", Area::next, 21 }, // last factory row into the user list
        { "Alpha", Area::previous, 20 },
        { "Alpha", Area::next, 22 },
        { "Beta", Area::next, 0 },             // the last preset wraps to the first
        { "Init", Area::previous, last },      // and back
        { "No such preset", Area::next, 0 },
        { "No such preset", Area::previous, last },
    };
    auto& bar = makeBar();
    for (const auto& c : cases)
    {
        // Setting the name directly moves the current preset without going through selectPreset.
        presets().currentPresetName = c.current;
        click (c.box);
        EXPECT_EQ (presets().findCurrentPresetIndex(), c.expectedIndex) << c.current << " box " << c.box;
        EXPECT_EQ (bar.getShownName(), presets().getPresetName (c.expectedIndex)) << "the click refreshes";
    }
}

TEST_F (BarTest, AReleaseAfterADragOrBetweenBoxesChangesNothing)
{
    auto& bar = makeBar();
    // The release carries the dragged flag, so the bar ignores it completely, refresh included.
    click (Area::next, true);
    EXPECT_EQ (presets().currentPresetName, "Factory Default");
    EXPECT_EQ (bar.getShownName(), "") << "not even a refresh after a drag";

    // x = 350 lies between next (ends at 346) and compareA (starts at 356).
    releaseAt ({ 350.0f, 14.0f });
    EXPECT_EQ (presets().currentPresetName, "Factory Default");
    EXPECT_EQ (bar.getShownName(), "Factory Default") << "a release between boxes still refreshes";
}

TEST_F (BarTest, ABSwitchesOnlyToTheOtherSlot)
{
    auto* mass = processor.parameters.getParameter ("mass");
    auto& bar = makeBar();

    // Pressing the slot that is already active is a no-op.
    click (Area::compareA);
    EXPECT_EQ (presets().abCompare.activeSlot, 0) << "A is already active";

    mass->setValueNotifyingHost (0.9f);
    // Switching stores the live values into the slot being left and loads the other one. Here A
    // keeps mass 0.9, and B's untouched values make the live mass the default 0.55.
    click (Area::compareB);
    EXPECT_EQ (presets().abCompare.activeSlot, 1);
    EXPECT_EQ (bar.getShownSlot(), 1);
    EXPECT_FLOAT_EQ (presets().abCompare.slots[0].mass, 0.9f) << "A keeps the values it was left with";
    EXPECT_FLOAT_EQ (presets().captureParameters().mass, 0.55f) << "B holds the defaults";

    mass->setValueNotifyingHost (0.2f);
    // B is active, so the live mass of 0.2 is neither saved nor replaced.
    click (Area::compareB);
    EXPECT_FLOAT_EQ (presets().captureParameters().mass, 0.2f) << "B again changes nothing";

    // Going back to A stores 0.2 into B and restores A's 0.9.
    click (Area::compareA);
    EXPECT_EQ (presets().abCompare.activeSlot, 0);
    EXPECT_FLOAT_EQ (presets().captureParameters().mass, 0.9f);
}

TEST_F (BarTest, CopyStoresTheLiveValuesInTheActiveSlotAndCopiesThemAcross)
{
    auto& bar = makeBar();
    click (Area::compareB);
    processor.parameters.getParameter ("orbit")->setValueNotifyingHost (0.75f);
    const auto live = presets().captureParameters();

    // With B active, copy writes the live values into B and then into A. The active slot and the
    // current preset name stay as they were.
    click (Area::copy);
    EXPECT_EQ (presets().abCompare.activeSlot, 1);
    EXPECT_FLOAT_EQ (presets().abCompare.slots[1].orbit, live.orbit);
    EXPECT_FLOAT_EQ (presets().abCompare.slots[0].orbit, live.orbit);
    EXPECT_EQ (presets().currentPresetName, "Factory Default");
    EXPECT_EQ (bar.getShownSlot(), 1) << "the copy box still reads B>A";
}

// The loaded snapshot is moved away from the live (default) values.
struct ModifiedCase
{
    const char* what;
    void (*change) (velmora::ParameterSnapshot&);
    bool modified;
};

// A float counts as changed only beyond 0.1 % of its value, or beyond 0.001 when the value is
// below 1. For followThresh, -50.04 and -50.06 straddle the 0.05 limit. Choices and switches count
// as changed on any difference.
const ModifiedCase modifiedCases[] = {
    { "nothing", [] (velmora::ParameterSnapshot&) {}, false },
    // orbit is 280 live: 0.1 % of a loaded value near 280 is about 0.28.
    { "orbit 0.27 away", [] (velmora::ParameterSnapshot& s) { s.orbit = 280.27f; }, false },
    { "orbit 0.29 away", [] (velmora::ParameterSnapshot& s) { s.orbit = 280.29f; }, true },
    // mass is 0.55 live: below 1 the tolerance is 0.001 absolute.
    { "mass 0.0009 away", [] (velmora::ParameterSnapshot& s) { s.mass = 0.5509f; }, false },
    { "mass 0.0011 away", [] (velmora::ParameterSnapshot& s) { s.mass = 0.5511f; }, true },
    { "followThresh -50.04", [] (velmora::ParameterSnapshot& s) { s.followThresh = -50.04f; }, false },
    { "followThresh -50.06", [] (velmora::ParameterSnapshot& s) { s.followThresh = -50.06f; }, true },
    { "a choice", [] (velmora::ParameterSnapshot& s) { s.alignAttack = 2; }, true },
    { "a switch", [] (velmora::ParameterSnapshot& s) { s.alignGuard = false; }, true },
};

TEST_F (BarTest, TheModifiedMarkToleratesSmallFloatDifferencesOnly)
{
    auto& bar = makeBar();
    for (const auto& c : modifiedCases)
    {
        // Each case starts from defaultSnapshot, so an earlier case's change does not carry over.
        presets().loadedSnapshot = velmora::defaultSnapshot();
        c.change (presets().loadedSnapshot);
        bar.refresh();
        EXPECT_EQ (bar.isShowingModified(), c.modified) << c.what;
    }
}

TEST_F (BarTest, ALiveChangeSetsTheMarkAndSelectingAPresetClearsIt)
{
    auto& bar = makeBar();
    // Moving pull live makes the live values differ from the loaded snapshot.
    processor.parameters.getParameter ("pull")->setValueNotifyingHost (0.9f);
    bar.refresh();
    EXPECT_TRUE (bar.isShowingModified());
    // Stepping selects a preset, and that loads a snapshot matching the live values, so the mark
    // clears.
    click (Area::next);
    EXPECT_FALSE (bar.isShowingModified());
}
} // namespace
