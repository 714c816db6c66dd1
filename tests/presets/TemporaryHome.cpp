/*
 * Gives each preset test, and the test program as a whole, a private home: HOME and
 * XDG_CONFIG_HOME are pointed into a fresh folder made by mkdtemp and put back in TearDown.
 * TemporaryHome makes separate home and config subfolders and derives the expected preset folder
 * from config. SuiteHome only redirects both variables for the whole run. SetUp must run before
 * presetFolder or writePresetFile, since both read the config member it fills.
 */
#include "TemporaryHome.h"

#include <cstdlib>
#include <vector>

namespace velmora::test
{

void setEnvironment (const char* name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv (name, value->c_str(), 1);
    else
        ::unsetenv (name);
}

std::optional<std::string> getEnvironment (const char* name)
{
    // The text is copied at once because the pointer from getenv may not stay valid after a later
    // setenv or unsetenv.
    if (const char* value = std::getenv (name))
        return std::string (value);
    return std::nullopt;
}

juce::File createUniqueTempFolder (const char* prefix)
{
    const auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile (juce::String (prefix) + "-XXXXXX")
                             .getFullPathName()
                             .toStdString();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, zero-terminated
    // buffer rather than the string's own storage.
    std::vector<char> path (pattern.begin(), pattern.end());
    path.push_back ('\0');
    if (::mkdtemp (path.data()) == nullptr)
        return {};
    return juce::File (juce::String::fromUTF8 (path.data()));
}

void TemporaryHome::SetUp()
{
    // Saved before anything changes, with nullopt for an unset variable, so TearDown unsets it
    // again rather than leaving an empty value.
    savedHome = getEnvironment ("HOME");
    savedConfig = getEnvironment ("XDG_CONFIG_HOME");

    root = createUniqueTempFolder ("velmora-presets-test");
    // ASSERT_TRUE returns from SetUp on failure, so the variables are never redirected into a
    // folder that does not exist.
    ASSERT_TRUE (root.isDirectory());
    home = root.getChildFile ("home");
    config = root.getChildFile ("config");
    ASSERT_TRUE (home.createDirectory());
    ASSERT_TRUE (config.createDirectory());

    setEnvironment ("HOME", home.getFullPathName().toStdString());
    setEnvironment ("XDG_CONFIG_HOME", config.getFullPathName().toStdString());
}

void TemporaryHome::TearDown()
{
    setEnvironment ("HOME", savedHome);
    setEnvironment ("XDG_CONFIG_HOME", savedConfig);
    root.deleteRecursively();
}

void SuiteHome::SetUp()
{
    folder = createUniqueTempFolder (prefix);
    setEnvironment ("HOME", folder.getFullPathName().toStdString());
    // The config child is only named here, not created.
    setEnvironment ("XDG_CONFIG_HOME", folder.getChildFile ("config").getFullPathName().toStdString());
}

void SuiteHome::TearDown()
{
    folder.deleteRecursively();
}

juce::File TemporaryHome::presetFolder() const
{
    return config.getChildFile ("Marrowfen").getChildFile ("VELMORA").getChildFile ("Presets");
}

juce::File TemporaryHome::writePresetFile (const juce::String& fileName, const std::string& text) const
{
    const auto folder = presetFolder();
    // EXPECT rather than ASSERT, so a failed write is recorded and the file is still returned;
    // repeated calls reuse the existing folder.
    EXPECT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile (fileName);
    EXPECT_TRUE (file.replaceWithData (text.data(), text.size()));
    return file;
}

} // namespace velmora::test
