/*
 * Checks where the plug-in keeps its per-user files and how preset names map to files in that
 * folder. The fixture tests read the environment as TemporaryHome sets it. The
 * UserPluginFolderRules tests call userPluginFolderFor directly with XDG, HOME and
 * password-database values, so they touch no environment. The folder comes from the first absolute
 * candidate, and with none the result is an empty File.
 */
#include "TemporaryHome.h"
#include "UserPluginFolder.h"
#include "UserPresetFile.h"

#include <gtest/gtest.h>

namespace
{
using velmora::test::setEnvironment;

class UserPluginFolder : public velmora::test::TemporaryHome {};

TEST_F (UserPluginFolder, UsesAnAbsoluteXdgConfigHome)
{
    EXPECT_EQ (velmora::getUserPluginFolder(), config.getChildFile ("Marrowfen").getChildFile ("VELMORA"));
    EXPECT_EQ (velmora::getUserPresetFolder(), presetFolder());
}

TEST_F (UserPluginFolder, FallsBackToDotConfigInHome)
{
    const auto expected = home.getChildFile (".config").getChildFile ("Marrowfen").getChildFile ("VELMORA");

    // Unset, empty and relative values of XDG_CONFIG_HOME are all passed over in favour of
    // HOME/.config.
    for (const auto& xdg : { std::optional<std::string>(), std::optional<std::string> (""),
                                                  std::optional<std::string> ("relative/config") })
    {
        setEnvironment ("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ (velmora::getUserPluginFolder(), expected) << xdg.value_or ("(unset)");
        EXPECT_EQ (velmora::getUserPresetFolder(), expected.getChildFile ("Presets"));
    }
}

TEST (UserPluginFolderRules, ChoosesTheFirstAbsoluteLocation)
{
    struct Case { const char* xdg; const char* home; const char* passwd; const char* expected; };
    // In order: an absolute XDG wins; a relative XDG falls to HOME; with neither set, the passwd
    // home is used; an empty XDG with a relative HOME falls to passwd; a tilde is taken literally,
    // not expanded, so it counts as relative.
    const Case cases[] = {
        { "/x/cfg", "/h", "/p", "/x/cfg/Marrowfen/VELMORA" },
        { "cfg", "/h", "/p", "/h/.config/Marrowfen/VELMORA" },
        { nullptr, nullptr, "/p", "/p/.config/Marrowfen/VELMORA" },
        { "", "rel", "/p", "/p/.config/Marrowfen/VELMORA" },
        { "~/cfg", "~", "/p", "/p/.config/Marrowfen/VELMORA" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (velmora::userPluginFolderFor (c.xdg, c.home, c.passwd).getFullPathName(), c.expected) << c.expected;
}

TEST (UserPluginFolderRules, NoHomeMeansNoFolderRatherThanTheRoot)
{
    EXPECT_EQ (velmora::userPluginFolderFor (nullptr, nullptr, nullptr), juce::File());
    // An empty HOME with relative XDG and passwd values still gives an empty File, not a folder
    // under the root.
    EXPECT_EQ (velmora::userPluginFolderFor ("relative", "", "also/relative"), juce::File());
}

TEST_F (UserPluginFolder, BuildsNothingOnAnEmptyFolder)
{
    EXPECT_EQ (velmora::userPresetFileIn (juce::File(), "Bass"), juce::File());
}

TEST_F (UserPluginFolder, PresetFilesStayDirectlyInTheFolder)
{
    const auto folder = presetFolder();

    // Each name tries to climb out of the folder, reach a home through a tilde, or name an
    // absolute path; every result must stay a direct child ending in .vpreset.
    for (const char* name : { "~", "~root", "~/x", "..", "../../escape", "/etc/passwd", "./x", ". ./..", "a\\..\\b", "~user/../.." })
    {
        const auto file = velmora::userPresetFileIn (folder, name);
        EXPECT_EQ (file.getParentDirectory(), folder) << name;
        EXPECT_TRUE (file.getFileName().endsWith (".vpreset")) << name;
    }

    // A leading tilde is kept in the file name as written.
    EXPECT_EQ (velmora::userPresetFileIn (folder, "~root").getFileName(), "~root.vpreset");
}

TEST_F (UserPluginFolder, ScratchFileDoesNotLookLikeAPreset)
{
    const auto target = velmora::userPresetFileIn (presetFolder(), "Warm Pad");
    const auto scratch = velmora::presetScratchFileFor (target);

    EXPECT_EQ (scratch.getParentDirectory(), target.getParentDirectory());
    EXPECT_FALSE (scratch.getFileName().matchesWildcard ("*.vpreset", false));
    EXPECT_NE (scratch, target);
}

} // namespace
