// What a user finds out from the tool itself: the parameters and presets,
// generated from the plug-in's own tables; which bundle it loads by
// default; and a warning when 24-bit output had to clip.
#include "ToolRun.h"

#include "FactoryPresets.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velmora::rendertest
{
namespace
{
    // The lines of a text, each with its leading spaces removed.
    std::vector<std::string> linesOf (const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream stream (text);

        // For a line of only spaces, find_first_not_of gives npos. The min with size then yields
        // an empty string rather than an out-of-range substr.
        for (std::string line; std::getline (stream, line);)
            lines.push_back (line.substr (std::min (line.find_first_not_of (' '), line.size())));

        return lines;
    }

    bool hasLineStartingWith (const std::vector<std::string>& lines, const std::string& start)
    {
        // rfind with position 0 can only match at the start, so this is a prefix test.
        return std::any_of (lines.begin(), lines.end(), [&] (const std::string& line) { return line.rfind (start, 0) == 0; });
    }

    // Resolves a link, so the expected path is the bundle's real location rather than a link to
    // it.
    std::string realPath (const std::string& path) { return juce::File (path).getLinkedTarget().getFullPathName().toStdString(); }
} // namespace

// For each parameterTable row, the listing needs a line that starts with the id and holds the name
// and every choice as "index name".
TEST (Discovery, ListParamsShowsEveryRowOfTheParameterTable)
{
    ScratchFolder scratch;
    const auto run = runTool (scratch, { "--list-params" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    for (const auto& p : parameterTable)
    {
        SCOPED_TRACE (p.id);
        const auto lines = linesOf (run.out);
        // The space after the id keeps a short id from matching a longer one that starts with it.
        const auto line = std::find_if (lines.begin(), lines.end(), [&] (const std::string& l) { return l.rfind (std::string (p.id) + " ", 0) == 0; });
        ASSERT_NE (line, lines.end());
        EXPECT_NE (line->find (p.name), std::string::npos);

        for (int choice = 0; choice < p.numChoices; ++choice)
            EXPECT_NE (line->find (std::to_string (choice) + " " + p.choices[(std::size_t) choice]), std::string::npos);
    }
}

TEST (Discovery, ListPresetsShowsTheFactoryTableAndTheUsersPresets)
{
    ScratchFolder scratch;
    // The user preset is placed under the scratch config folder, in the Marrowfen/VELMORA/Presets
    // path the listing must report.
    const auto presets = scratch.config().getChildFile ("Marrowfen/VELMORA/Presets");
    ASSERT_TRUE (presets.createDirectory());
    presets.getChildFile ("mine.vpreset").replaceWithText ("<VelmoraPreset version=\"2\" name=\"My Low End\" category=\"Drums\" />");

    const auto run = runTool (scratch, { "--list-presets" });
    ASSERT_EQ (run.exitCode, 0) << run.err;
    const auto lines = linesOf (run.out);

    for (const auto& preset : factoryPresets)
    {
        EXPECT_TRUE (hasLineStartingWith (lines, preset.name)) << preset.name;
        // Categories are expected as upper-case heading lines, so each one is checked upper-cased.
        EXPECT_TRUE (hasLineStartingWith (lines, juce::String (preset.category).toUpperCase().toStdString())) << preset.category;
    }

    // The count of 1 shows the one .vpreset file was found and read.
    EXPECT_TRUE (hasLineStartingWith (lines, "User presets (1) in \"" + presets.getFullPathName().toStdString() + "\""));
    // Name, two spaces, then the category from the file's attributes in parentheses.
    EXPECT_TRUE (hasLineStartingWith (lines, "My Low End  (Drums)")) << run.out;
}

// Without --plugin: the installed bundle, else the one of the tool's own
// build, found relative to the executable, so a copied tool finds nothing
// rather than another tree's bundle.
TEST (Discovery, TheDefaultBundleIsTheInstalledOneElseTheBuildsOwn)
{
    ScratchFolder scratch;
    const auto built = realPath (bundlePath());

    auto help = runTool (scratch, { "--help" });
    // The tool run from its build tree must name the built bundle beside it.
    EXPECT_NE (help.out.find ("loads \"" + built + "\" (built beside this tool)"), std::string::npos) << help.out;

    // A copy outside the build tree has no bundle relative to it. It must report none rather than
    // use another tree's bundle.
    const auto copiedTool = scratch.file ("elsewhere/bin/velmora-render");
    ASSERT_TRUE (copiedTool.getParentDirectory().createDirectory());
    ASSERT_TRUE (juce::File (toolPath()).copyFileTo (copiedTool));
    ASSERT_TRUE (copiedTool.setExecutePermission (true));

    help = runTool (scratch, { "--help" }, copiedTool.getFullPathName().toStdString());
    EXPECT_NE (help.out.find ("loads nothing: no installed or built bundle was found"), std::string::npos) << help.out;

    // With no bundle, a render stops with status 1 and tells the user to pass --plugin.
    const auto failed = runTool (scratch, { "--output", "out.wav" }, copiedTool.getFullPathName().toStdString());
    EXPECT_EQ (failed.exitCode, 1);
    EXPECT_NE (failed.err.find ("pass --plugin PATH"), std::string::npos) << failed.err;

    // Linking the built bundle into .vst3 under the scratch home makes it the installed one.
    const auto installed = scratch.home().getChildFile (".vst3/Velmora.vst3");
    ASSERT_TRUE (installed.getParentDirectory().createDirectory());
    ASSERT_TRUE (juce::File (built).createSymbolicLink (installed, false));

    // Once installed, both the original and the copied tool must name it and prefer it to the
    // built one.
    for (const auto& tool : { toolPath(), copiedTool.getFullPathName().toStdString() })
    {
        help = runTool (scratch, { "--help" }, tool);
        EXPECT_NE (help.out.find ("loads \"" + installed.getFullPathName().toStdString() + "\" (installed)"), std::string::npos) << help.out;
    }

    const auto rendered = runTool (scratch, { "--seconds", "0.1", "--output", "out.wav" }, copiedTool.getFullPathName().toStdString());
    EXPECT_EQ (rendered.exitCode, 0) << rendered.err;
    // The copied tool now renders, and its standard output names the installed bundle it loaded.
    EXPECT_NE (rendered.out.find ("plug-in " + installed.getFullPathName().toStdString() + " (installed)"), std::string::npos)
        << rendered.out;
}

TEST (Discovery, ClippedFixedPointOutputIsReportedAndFloatKeepsIt)
{
    ScratchFolder scratch;
    juce::AudioBuffer<float> loud (1, 4800);
    loud.clear();
    // Ten samples alternate between +2.0 and -2.0. 20·log10(2) ≈ 6.02, which shows as "6.0".
    for (int i = 100; i < 110; ++i)
        loud.setSample (0, i, i % 2 == 0 ? 2.0f : -2.0f); // 10 samples at +6.0 dBFS
    writeFloatWav (scratch.file ("loud.wav"), loud, 48000.0);

    // Pull 0 leaves the spring at rest, so the loud samples reach the output as they were. Without
    // --float the output is 24-bit.
    const auto clipped = runTool (scratch, withBundle ({ "--input", "loud.wav", "--output", "pcm.wav", "--param", "pull=0" }));
    EXPECT_EQ (clipped.exitCode, 0);
    EXPECT_NE (clipped.err.find ("warning: 10 samples beyond full scale were clipped in the 24-bit output (peak 6.0 dBFS); --float keeps them"),
               std::string::npos)
        << clipped.err;
    // The fixed-point file holds nothing beyond full scale.
    EXPECT_LE (readWav (scratch.file ("pcm.wav")).getMagnitude (0, 0, 4800), 1.0f);

    const auto kept = runTool (scratch, withBundle ({ "--input", "loud.wav", "--output", "float.wav", "--param", "pull=0", "--float" }));
    EXPECT_EQ (kept.exitCode, 0);
    // Float output keeps the peaks, so no warning is printed at all.
    EXPECT_EQ (kept.err, "");
    // The peak survives exactly at 2.0.
    EXPECT_EQ (readWav (scratch.file ("float.wav")).getMagnitude (0, 0, 4800), 2.0f);
}
} // namespace velmora::rendertest

namespace velmora::rendertest
{
// A typo is refused with a message that names it, not read as something
// else: a number cut short at its first stray character, an empty file name
// as the current folder.
TEST (Discovery, TyposAreRefusedNotReadAsSomethingElse)
{
    struct Typo
    {
        std::vector<std::string> arguments;
        std::string message;
    };

    ScratchFolder scratch;
    // Most typos have a valid prefix that a lenient parser would take, such as "0.5" in "0.5.5",
    // "1" in "1e" and "48000" in "48000-1". "inf" must be refused as not a number.
    const std::vector<Typo> typos {
        { { "--param", "mass=0.5.5" }, "--param needs ID=VALUE with a number, got \"mass=0.5.5\"" },
        { { "--param", "mass=0.8-" }, "--param needs ID=VALUE with a number, got \"mass=0.8-\"" },
        { { "--param", "pull=1e" }, "--param needs ID=VALUE with a number, got \"pull=1e\"" },
        { { "--param", "orbit=inf" }, "--param needs ID=VALUE with a number, got \"orbit=inf\"" },
        { { "--rate", "48000-1" }, "--rate needs a rate between 8000 and 768000 Hz, got \"48000-1\"" },
        { { "--input", "" }, "--input needs a file name" },
        { { "--sidechain", "" }, "--sidechain needs a file name" },
        { { "--output", "" }, "--output needs a file name" },
        { { "--plugin", "" }, "--plugin needs the path of a Velmora.vst3 bundle" },
    };

    for (const auto& typo : typos)
    {
        SCOPED_TRACE (typo.message);
        // Each typo is added to an otherwise valid one-second render, so the refusal can only come
        // from the typo.
        auto arguments = withBundle ({ "--seconds", "1", "--output", "out.wav" });
        arguments.insert (arguments.end(), typo.arguments.begin(), typo.arguments.end());
        const auto run = runTool (scratch, arguments);
        EXPECT_EQ (run.exitCode, 1);
        // The whole error output is the tool-prefixed message and a newline, with nothing before
        // or after.
        EXPECT_EQ (run.err, "velmora-render: " + typo.message + "\n");
        // A refused option leaves no output file.
        EXPECT_FALSE (scratch.file ("out.wav").exists());
    }

    // The same options well formed are taken.
    const auto run = runTool (scratch, withBundle ({ "--seconds", "1", "--output", "out.wav", "--param", "mass=0.5",
                                                     "--param", "pull=1e-1", "--rate", "48000" }));
    // The exponent form "1e-1" is accepted once it is complete.
    EXPECT_EQ (run.exitCode, 0) << run.err;
}
} // namespace velmora::rendertest
