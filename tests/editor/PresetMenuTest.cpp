// The preset menu as built for the presets on disk, walked item by item.
#include "PresetBarFixture.h"

#include "editor/PresetMenu.h"
#include "presets/FactoryPresets.h"

#include <map>

namespace
{
using MenuTest = velmora::test::PresetBarFixture;

// One flattened menu entry; separators and headers keep id 0 and enabled and ticked false, so only
// real items carry those values into comparisons.
struct Line
{
    enum Kind { header, separator, item } kind;
    int id = 0;
    juce::String text;
    bool enabled = false, ticked = false;
};

// Records the menu's entries in order with the iterator's default walk, which does not descend
// into submenus; each entry becomes a separator, a header with its text, or an item with id, text,
// enabled and ticked.
std::vector<Line> walk (const juce::PopupMenu& menu)
{
    std::vector<Line> lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            lines.push_back ({ Line::separator, 0, {}, false, false });
        else if (item.isSectionHeader)
            lines.push_back ({ Line::header, 0, item.text, false, false });
        else
            lines.push_back ({ Line::item, item.itemID, item.text, item.isEnabled, item.isTicked });
    }
    return lines;
}

/** Everything after the factory sections, as text: "[USER]", "-", "id text +enabled *ticked". */
std::vector<std::string> tail (const std::vector<Line>& lines)
{
    std::vector<std::string> out;
    // Latches true at the first separator and stays true, so the separator itself and everything
    // after it are kept, while the factory sections before it are dropped.
    bool inTail = false;
    for (const auto& line : lines)
    {
        inTail = inTail || line.kind == Line::separator;
        if (! inTail)
            continue;
        if (line.kind == Line::separator)
            out.push_back ("-");
        else if (line.kind == Line::header)
            out.push_back ("[" + line.text.toStdString() + "]");
        else
            out.push_back (std::to_string (line.id) + " " + line.text.toStdString() + (line.enabled ? " +" : " ")
                           + (line.ticked ? "*" : ""));
    }
    return out;
}

// Item ids are one more than the index passed to buildPresetMenu, so current index 4 ticks id 5,
// and factory row r appears as id r + 1.
TEST_F (MenuTest, FactoryPresetsStandUnderTheirCategoryHeadersInTableOrder)
{
    presets().rescanUserPresets();
    const auto lines = walk (velmora::buildPresetMenu (presets(), 4));

    std::vector<juce::String> headers;
    std::map<int, juce::String> headerOfId;
    for (const auto& line : lines)
    {
        // Stops at the first separator, so only the factory sections are read.
        if (line.kind == Line::separator)
            break;
        if (line.kind == Line::header)
            headers.push_back (line.text);
        else
        {
            ASSERT_FALSE (headers.empty()) << "an item before the first header";
            EXPECT_TRUE (line.enabled);
            EXPECT_EQ (line.ticked, line.id == 5) << line.text;
            // Each id is mapped to the header above it. A repeated id would overwrite its entry,
            // so a size of 21 means 21 distinct ids; a missing id would read back as an empty
            // header below and fail.
            headerOfId[line.id] = headers.back();
        }
    }

    EXPECT_EQ (headers, (std::vector<juce::String> { "SIDECHAIN", "BASS", "FX", "SPACE", "DRUMS", "BASIC" }));
    ASSERT_EQ (headerOfId.size(), 21u) << "every factory preset once";
    for (int row = 0; row < velmora::kNumFactoryPresets; ++row)
        EXPECT_EQ (headerOfId[row + 1], juce::String (velmora::factoryPresets[(size_t) row].category).toUpperCase());
}

TEST_F (MenuTest, WithoutUserPresetsTheUserSectionSaysSoAndDeleteIsOff)
{
    presets().rescanUserPresets();
    // Index 20 is a factory preset, so nothing in the user part is ticked; the placeholder carries
    // id -1 and is disabled, and Delete is disabled with no user preset current.
    const auto lines = walk (velmora::buildPresetMenu (presets(), 20));
    EXPECT_EQ (tail (lines), (std::vector<std::string> {
                                 "-", "[USER]", "-1 (none saved yet) ", "-",
                                 "10000 Save preset... +", "10001 Delete current ", "10002 Open preset folder +" }));
}

TEST_F (MenuTest, UserPresetsAreListedByNameAndTheCurrentOneCanBeDeleted)
{
    // File names sort the other way from preset names: the list follows the names, Alpha then
    // Beta, with user ids starting at 22, after the 21 factory ids.
    addUserPreset ("z.vpreset", "Alpha");
    addUserPreset ("a.vpreset", "Beta");
    presets().rescanUserPresets();
    // Index 22 is the second user preset, so id 23 "Beta" is ticked and the Delete item names it.
    const auto lines = walk (velmora::buildPresetMenu (presets(), 22));
    EXPECT_EQ (tail (lines), (std::vector<std::string> {
                                 "-", "[USER]", "22 Alpha +", "23 Beta +*", "-",
                                 "10000 Save preset... +", "10001 Delete \"Beta\" +", "10002 Open preset folder +" }));
    for (const auto& line : lines)
    {
        if (line.kind == Line::item && line.id < 22)
        {
            EXPECT_FALSE (line.ticked) << "only the current preset is ticked";
        }
    }
}

TEST_F (MenuTest, WithNoCurrentPresetNothingIsTicked)
{
    addUserPreset ("a.vpreset", "Alpha");
    presets().rescanUserPresets();
    // Index -1 means no current preset: no item may be ticked anywhere, and Delete must be
    // disabled.
    for (const auto& line : walk (velmora::buildPresetMenu (presets(), -1)))
    {
        EXPECT_FALSE (line.ticked) << line.text;
        if (line.id == velmora::PresetBrowserComponent::deletePresetItemId)
        {
            EXPECT_FALSE (line.enabled);
        }
    }
}
} // namespace
