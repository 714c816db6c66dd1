/*
 * Checks how PresetManager scans the user preset folder into its userPresets list. It covers which
 * files count as presets, how entries are named and sorted, the cap on their number, and how
 * getUserPreset picks an entry by index. Each test writes files into the folder under
 * TemporaryHome's config, then calls rescanUserPresets and reads the list it builds.
 */
#include "PresetManager.h"
#include "PresetTestSupport.h"
#include "TemporaryHome.h"
#include "VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using velmora::test::presetText;

class UserPresetList : public velmora::test::TemporaryHome
{
protected:
    // Collects names in list order, so tests compare the order as well as the contents.
    std::vector<juce::String> listedNames()
    {
        std::vector<juce::String> names;
        for (const auto& entry : manager().userPresets)
            names.push_back (entry.name);
        return names;
    }

    velmora::PresetManager& manager() { return processor.presetManager; }

    // As a fixture member it is constructed before gtest calls SetUp.
    VelmoraAudioProcessor processor;
};

TEST_F (UserPresetList, IsEmptyWithoutAPresetFolder)
{
    manager().rescanUserPresets();
    EXPECT_TRUE (manager().userPresets.empty());

    // A file where the folder should be.
    ASSERT_TRUE (presetFolder().getParentDirectory().createDirectory());
    // A plain file in the folder's place must neither be listed nor make the scan fail.
    ASSERT_TRUE (presetFolder().replaceWithText ("not a folder"));
    manager().rescanUserPresets();
    EXPECT_TRUE (manager().userPresets.empty());
}

TEST_F (UserPresetList, ListsOnlyReadablePresetFilesDirectlyInTheFolder)
{
    const auto exactLimit = presetText ("Exactly Full");
    // Padding with spaces makes this file exactly 16384 bytes and the next one 16385, so the limit
    // is shown to admit 16384 and reject one byte more.
    writePresetFile ("big.vpreset", exactLimit + std::string (16384 - exactLimit.size(), ' '));
    writePresetFile ("too-big.vpreset", exactLimit + std::string (16385 - exactLimit.size(), ' '));
    // Left out: empty text, a root other than the preset's, a .xml extension, a folder named like
    // a preset and a file in a subfolder; the hidden file is kept.
    writePresetFile ("empty.vpreset", "");
    writePresetFile ("no-root.vpreset", "<?xml version=\"1.0\"?>\n<Other name=\"Nope\" />\n");
    writePresetFile (".hidden.vpreset", presetText ("Hidden One"));
    writePresetFile ("wrong-extension.xml", presetText ("Wrong Extension"));
    writePresetFile ("Shown.vpreset", presetText ("Name From Attribute", "Bass"));
    writePresetFile ("nameless.vpreset", "<VelmoraPreset version=\"2\" />");
    ASSERT_TRUE (presetFolder().getChildFile ("folder.vpreset").createDirectory());
    ASSERT_TRUE (presetFolder().getChildFile ("sub").createDirectory());
    ASSERT_TRUE (presetFolder().getChildFile ("sub").getChildFile ("nested.vpreset").replaceWithText (presetText ("Nested")));

    manager().rescanUserPresets();

    // The list is sorted by preset name, so Shown.vpreset appears third under its name attribute,
    // and the nameless file is listed as Untitled.
    const std::vector<juce::String> expected { "Exactly Full", "Hidden One", "Name From Attribute", "Untitled" };
    EXPECT_EQ (listedNames(), expected);

    const auto& shown = manager().userPresets[2];
    EXPECT_EQ (shown.category, "Bass");
    EXPECT_EQ (shown.file, presetFolder().getChildFile ("Shown.vpreset"));
    EXPECT_EQ (manager().userPresets[3].category, "User");
}

TEST_F (UserPresetList, SortsByNameIgnoringCase)
{
    // File names differ from preset names, so the order checked below is by preset name.
    for (const char* name : { "beta", "_under", "Alpha", "9 Lives", "zeta", "ALPHA", "Gamma" })
        writePresetFile (juce::String (name) + "-file.vpreset", presetText (name));

    manager().rescanUserPresets();
    const auto names = listedNames();
    ASSERT_EQ (names.size(), 7u);

    // Digits come first and the underscore last; Alpha and ALPHA are equal ignoring case, so
    // either may come first.
    EXPECT_EQ (names[0], "9 Lives");
    EXPECT_EQ ((std::set<juce::String> { names[1], names[2] }), (std::set<juce::String> { "Alpha", "ALPHA" }));
    EXPECT_EQ (names[3], "beta");
    EXPECT_EQ (names[4], "Gamma");
    EXPECT_EQ (names[5], "zeta");
    EXPECT_EQ (names[6], "_under");
}

TEST_F (UserPresetList, HoldsAtMost500Entries)
{
    // Names run from Preset 1000 to Preset 1500, all the same length, so text order matches number
    // order; 501 files exceed the cap by one.
    for (int i = 0; i < 501; ++i)
        writePresetFile ("p" + juce::String (i) + ".vpreset", presetText ("Preset " + std::to_string (1000 + i)));

    manager().rescanUserPresets();
    const auto names = listedNames();
    ASSERT_EQ (names.size(), 500u);
    EXPECT_TRUE (std::is_sorted (names.begin(), names.end(), [] (const auto& a, const auto& b) { return a.compareIgnoreCase (b) < 0; }));
    // No entry is listed twice when a file is dropped to meet the cap.
    EXPECT_EQ (std::set<juce::String> (names.begin(), names.end()).size(), 500u);
}

TEST_F (UserPresetList, RescanReplacesTheWholeList)
{
    const auto file = writePresetFile ("a.vpreset", presetText ("First"));
    manager().rescanUserPresets();
    ASSERT_EQ (manager().userPresets.size(), 1u);

    // Deleting the first file and rescanning must drop it, not append to the old list.
    ASSERT_TRUE (file.deleteFile());
    writePresetFile ("b.vpreset", presetText ("Second"));
    manager().rescanUserPresets();
    EXPECT_EQ (listedNames(), std::vector<juce::String> { "Second" });
}

TEST_F (UserPresetList, GetUserPresetClampsAndCopesWithAnEmptyList)
{
    // With nothing listed, any index, even the int extremes, yields an entry with an empty name.
    EXPECT_TRUE (manager().getUserPreset (0).name.isEmpty());
    EXPECT_TRUE (manager().getUserPreset (std::numeric_limits<int>::min()).name.isEmpty());
    EXPECT_TRUE (manager().getUserPreset (std::numeric_limits<int>::max()).name.isEmpty());

    for (const char* name : { "A", "B", "C", "D" })
        writePresetFile (juce::String (name) + ".vpreset", presetText (name));
    manager().rescanUserPresets();

    // Indices are clamped to the list: -3 and INT_MIN give the first of four entries, 9 the last.
    EXPECT_EQ (manager().getUserPreset (-3).name, "A");
    EXPECT_EQ (manager().getUserPreset (2).name, "C");
    EXPECT_EQ (manager().getUserPreset (9).name, "D");
    EXPECT_EQ (manager().getUserPreset (std::numeric_limits<int>::min()).name, "A");
}

} // namespace
