#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::test
{

/** Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for one test,
    so nothing ever touches the real home folder, and puts them back after. */
class TemporaryHome : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** The preset folder that the plug-in should use under this home. */
    juce::File presetFolder() const;

    /** Writes a preset file with the given text directly into the preset folder. */
    juce::File writePresetFile (const juce::String& fileName, const std::string& text) const;

    juce::File root;
    juce::File home;
    juce::File config;

private:
    std::optional<std::string> savedHome, savedConfig;
};

/** A safety net under the per-test homes, for a whole test program: HOME and
    XDG_CONFIG_HOME point into one temporary folder from start to end, so
    whatever a test forgets, the suite never sees the real home folder. */
class SuiteHome : public testing::Environment
{
public:
    explicit SuiteHome (const char* folderPrefix) : prefix (folderPrefix) {}

    void SetUp() override;
    void TearDown() override;

private:
    const char* prefix;
    juce::File folder;
};

/** Sets or (with nullopt) removes an environment variable. */
void setEnvironment (const char* name, const std::optional<std::string>& value);
std::optional<std::string> getEnvironment (const char* name);

/** A new, empty folder in the temp directory whose name no other process can
    get, so test processes that ctest runs side by side never share one. */
juce::File createUniqueTempFolder (const char* prefix);

} // namespace velmora::test
