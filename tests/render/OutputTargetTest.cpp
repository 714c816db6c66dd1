// Outputs the tool must not replace: one of its own inputs, however the path
// is spelled or linked, and anything that is not a regular file. And a
// render that fails or is interrupted leaves the previous output as it was.
#include "ToolRun.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace velmora::rendertest
{
namespace
{
    // lstat does not follow links, so a symbolic link reports as a link rather than as its target.
    // A failed lstat, such as on a missing file, gives 0.
    mode_t kindOf (const juce::File& file)
    {
        struct stat info {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
    }
} // namespace

TEST (OutputTarget, AnInputIsNeverTheOutputHoweverItIsNamed)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> arguments;
    };

    // hard.wav shares in.wav's file, soft.wav links to it, and sub/../in.wav names it through a
    // folder. The last case makes the output a link to the sidechain.
    const Case cases[] {
        { "the same name", { "--input", "in.wav", "--output", "in.wav" } },
        { "another spelling", { "--input", "in.wav", "--output", "sub/../in.wav" } },
        { "a hard link", { "--input", "in.wav", "--output", "hard.wav" } },
        { "a symbolic link", { "--input", "in.wav", "--output", "soft.wav" } },
        { "the sidechain", { "--input", "other.wav", "--sidechain", "in.wav", "--output", "soft.wav" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScratchFolder scratch;
        writeBytes (scratch.file ("in.wav"), wavBytes ({}));
        writeBytes (scratch.file ("other.wav"), wavBytes ({}));
        scratch.file ("sub").createDirectory();
        // Made fresh for each case, before the run, in the case's own scratch folder.
        ASSERT_EQ (::link (scratch.file ("in.wav").getFullPathName().toRawUTF8(), scratch.file ("hard.wav").getFullPathName().toRawUTF8()), 0);
        ASSERT_TRUE (scratch.file ("in.wav").createSymbolicLink (scratch.file ("soft.wav"), false));

        const auto before = bytesOf (scratch.file ("in.wav"));
        const auto names = scratch.names();
        const auto run = runTool (scratch, withBundle (c.arguments));

        EXPECT_EQ (run.exitCode, 1);
        EXPECT_NE (run.err.find ("is the same file as the "), std::string::npos) << run.err;
        EXPECT_EQ (bytesOf (scratch.file ("in.wav")), before);
        // The link is still a link, so the tool did not replace it with a regular file.
        EXPECT_EQ (kindOf (scratch.file ("soft.wav")), (mode_t) S_IFLNK);
        EXPECT_EQ (scratch.names(), names);
    }
}

TEST (OutputTarget, SomethingThatIsNotARegularFileIsLeftAlone)
{
    ScratchFolder scratch;
    writeBytes (scratch.file ("in.wav"), wavBytes ({}));

    const auto fifo = scratch.file ("fifo.wav"), folder = scratch.file ("folder.wav"), device = scratch.file ("device.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_TRUE (folder.createDirectory());

    struct Case
    {
        juce::File target;
        mode_t kind;
        const char* description;
    };

    // The FIFO and the folder are checked everywhere; the device only where mknod succeeds.
    std::vector<Case> cases { { fifo, S_IFIFO, "(a FIFO)" }, { folder, S_IFDIR, "(a folder)" } };

    // A character device like /dev/null, where making one is allowed (as root).
    if (::mknod (device.getFullPathName().toRawUTF8(), S_IFCHR | 0644, makedev (1, 3)) == 0)
        cases.push_back ({ device, S_IFCHR, "(a device or other special file)" });
    else
        std::cout << "note: no device node could be made here; that case is not checked\n";

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target.getFileName());
        const auto names = scratch.names();
        const auto run = runTool (scratch, withBundle ({ "--input", "in.wav", "--output", c.target.getFileName().toStdString() }));

        EXPECT_EQ (run.exitCode, 1);
        // The parenthesised description must name which kind of file is in the way.
        EXPECT_NE (run.err.find (std::string ("exists and is not a regular file ") + c.description), std::string::npos) << run.err;
        // The target keeps its kind: the tool neither removed nor replaced it.
        EXPECT_EQ (kindOf (c.target), c.kind);
        EXPECT_EQ (scratch.names(), names);
    }
}

TEST (OutputTarget, ANameStartingWithATildeIsAFileInTheCurrentFolder)
{
    ScratchFolder scratch;
    const auto run = runTool (scratch, withBundle ({ "--seconds", "0.1", "--output", "~root.wav" }));

    EXPECT_EQ (run.exitCode, 0) << run.err;
    // The tilde is not expanded to a home folder, so the file lands next to the folders the
    // scratch setup holds.
    EXPECT_EQ (scratch.names(), juce::StringArray ({ "config", "home", "~root.wav" }));
}

TEST (OutputTarget, AFailedRenderKeepsThePreviousOutput)
{
    ScratchFolder scratch;
    writeBytes (scratch.file ("in.wav"), wavBytes ({}));
    scratch.file ("out.wav").replaceWithText ("the previous render");
    const auto names = scratch.names();

    // Fails only once the plug-in is loaded and the render about to start.
    const auto run = runTool (scratch, withBundle ({ "--input", "in.wav", "--output", "out.wav", "--preset", "No Such Preset" }));

    EXPECT_EQ (run.exitCode, 1);
    // The old output keeps its contents, and no scratch file remains.
    EXPECT_EQ (scratch.file ("out.wav").loadFileAsString(), "the previous render");
    EXPECT_EQ (scratch.names(), names);
}

// A long demo render, interrupted once its scratch file exists: it stops,
// says so and leaves neither an output nor its scratch file.
TEST (OutputTarget, AnInterruptedRenderLeavesNothing)
{
    ScratchFolder scratch;
    // startTool returns without waiting. 600 seconds keeps the render running long enough to be
    // interrupted.
    const auto tool = startTool (scratch, withBundle ({ "--seconds", "600", "--output", "long.wav" }));
    ASSERT_GT (tool.pid, 0);

    // The scratch file is hidden: ".long_temp<hex>.wav".
    bool started = false;
    // Polls up to 3000 times at 10 ms each, about 30 s, for the hidden scratch file.
    for (int wait = 0; wait < 3000 && ! started; ++wait)
    {
        started = scratch.names().joinIntoString (" ").contains (".long_temp");
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    ::kill (tool.pid, SIGINT);
    const auto run = waitForTool (tool);

    ASSERT_TRUE (started) << "the render never started writing";
    // The tool must end by exiting with status 1 after SIGINT, not by being killed by the signal.
    EXPECT_TRUE (run.exited);
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_NE (run.err.find ("interrupted; nothing was written"), std::string::npos) << run.err;
    // Only the scratch setup's own folders remain.
    EXPECT_EQ (scratch.names(), juce::StringArray ({ "config", "home" }));
}
} // namespace velmora::rendertest
