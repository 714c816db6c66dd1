/*
 * Builds the text for the two listing options: a parameter table drawn from the plug-in's
 * parameter table, and the factory presets grouped by category followed by the user presets
 * scanned from the user folder. Small helpers format plain numbers, each parameter's range and
 * display texts, and a column layout that both listings share.
 */
#include "render/Listings.h"

#include "FactoryPresets.h"
#include "ParameterTable.h"
#include "UserPluginFolder.h"
#include "UserPresetScan.h"
#include "ValueTexts.h"

#include <charconv>
#include <vector>

namespace velmora::render
{
namespace
{
    // A plain value as --param takes it: the shortest text that reads back
    // as the same float (to_chars is locale-free).
    juce::String plainNumber (float value)
    {
        char text[32];
        // With no format argument to_chars writes the shortest text that reads back as the same
        // float, e.g. 0.5f gives "0.5"; the text is not null-terminated, so its length comes from
        // the returned pointer.
        const auto written = std::to_chars (text, text + sizeof (text), value);
        return juce::String (text, static_cast<size_t> (written.ptr - text));
    }

    juce::String rangeOf (const ParameterInfo& p)
    {
        switch (p.kind)
        {
            case ParameterKind::toggle: return "0 or 1";
            // A choice is set by index, so a parameter with 4 choices reads "0 .. 3".
            case ParameterKind::choice: return "0 .. " + juce::String (p.numChoices - 1);
            case ParameterKind::real:   break;
        }
        // Only real parameters get here; a range of 0 to 1 with interval 0.01 reads "0 .. 1, step
        // 0.01".
        return plainNumber (p.range.start) + " .. " + plainNumber (p.range.end) + ", step " + plainNumber (p.range.interval);
    }

    // The texts a host shows, from the plug-in's own value-to-text rules.
    juce::String shownAs (const ParameterInfo& p)
    {
        if (p.kind == ParameterKind::toggle)
            return "switch: 0 off, 1 on";

        if (p.kind == ParameterKind::choice)
        {
            juce::StringArray choices;
            for (int i = 0; i < p.numChoices; ++i)
                choices.add (juce::String (i) + " " + p.choices[(std::size_t) i]);
            return "choice: " + choices.joinIntoString (", ");
        }

        // Real parameters go through the text function chosen by the row's text kind, so the ends
        // and the default carry the units the plug-in itself displays.
        const auto toText = valueTextFunctions (p.text).toText;
        return toText (p.range.start, 0) + " .. " + toText (p.range.end, 0) + " (default " + toText (p.defaultValue, 0) + ")";
    }

    // Lays out rows of cells in columns as wide as their widest cell.
    juce::String table (const std::vector<juce::StringArray>& rows)
    {
        std::vector<int> widths;

        for (const auto& row : rows)
            for (int column = 0; column < row.size(); ++column)
            {
                // The width list grows whenever a row has more cells than any before it, so rows
                // may differ in cell count; a new column starts at width 0 before the max is
                // taken.
                widths.resize (juce::jmax (widths.size(), (std::size_t) column + 1));
                widths[(std::size_t) column] = juce::jmax (widths[(std::size_t) column], row[column].length());
            }

        juce::String text;

        for (const auto& row : rows)
        {
            juce::String line ("  ");
            for (int column = 0; column < row.size(); ++column)
                line << (column + 1 < row.size() ? row[column].paddedRight (' ', widths[(std::size_t) column] + 2) : row[column]);
            text << line.trimEnd() << "\n";
        }

        return text;
    }
} // namespace

juce::String parameterListing()
{
    // The header row sits in the same rows as the data, so column widths also fit the headings.
    std::vector<juce::StringArray> rows { { "ID", "Name", "Range", "Default", "Shown as (unit) / choices" } };

    for (const auto& p : parameterTable)
        rows.push_back ({ p.id, p.name, rangeOf (p), plainNumber (p.defaultValue), shownAs (p) });

    return juce::String (numParameters) + " parameters, in the order hosts list them. --param ID=VALUE takes the\n"
         + "plain value: a number in the range (a percentage as 0..1, Pull as 0..1 for 0..15 ms),\n"
         + "a choice's index, or 0 or 1 for a switch.\n\n" + table (rows);
}

juce::String presetListing()
{
    juce::StringArray categories;
    // Categories keep the order in which they first appear in the factory list, each once; every
    // category then makes its own pass over all presets.
    for (const auto& preset : factoryPresets)
        categories.addIfNotAlreadyThere (preset.category);

    juce::String text;
    text << "Factory presets (" << kNumFactoryPresets << "):\n";

    for (const auto& category : categories)
    {
        text << "  " << category.toUpperCase() << "\n";
        for (const auto& preset : factoryPresets)
            if (category == preset.category)
                text << "    " << preset.name << "\n";
    }

    const auto folder = getUserPresetFolder();
    const auto user = scanUserPresetFolder (folder);
    // The count and the folder are printed even when the folder holds no presets.
    text << "\nUser presets (" << (int) user.size() << ") in " << folder.getFullPathName().quoted() << ":\n";

    if (user.empty())
        text << "    (none saved yet)\n";

    // User presets share the table helper, name in one column and bracketed category in the next;
    // with none saved, rows is empty and table adds nothing.
    std::vector<juce::StringArray> rows;
    for (const auto& preset : user)
        rows.push_back ({ "  " + preset.name, "(" + preset.category + ")" });

    text << table (rows);
    text << "\nUse a preset with --preset NAME (the exact name; a user preset wins over a factory one).\n";
    return text;
}
} // namespace velmora::render
