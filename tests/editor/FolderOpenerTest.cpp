// "Open preset folder": xdg-open with the folder as its one argument, no
// shell, no child left for the host to reap.
#include "FakeXdgOpen.h"
#include "TemporaryHome.h"
#include "editor/FolderOpener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>

namespace
{
using velmora::test::FakeXdgOpen;

/** True when this process has no child at all, running or zombie. */
bool hasNoChildren()
{
    // A running child makes waitpid return 0, and a zombie makes it return that child's pid,
    // collecting it. Only an absent child gives -1 with ECHILD.
    return ::waitpid (-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

TEST (FolderOpener, PassesTheFolderAsOneArgumentThatNoShellReads)
{
    FakeXdgOpen xdgOpen;
    // The name carries quotes, command substitution, backticks, shell operators, a glob and a
    // newline. Any shell that parsed it would create a file named injected.
    const auto folder = xdgOpen.folder.getChildFile ("it's \"$(touch injected)\"; echo `touch injected` & | *\nline two");
    ASSERT_TRUE (folder.createDirectory());

    ASSERT_TRUE (velmora::openFolderInFileManager (folder));
    // The check comes straight after the call returns, before xdg-open has necessarily run.
    EXPECT_TRUE (hasNoChildren()) << "the launcher's own child is reaped before it returns";

    const auto arguments = xdgOpen.waitForArguments();
    ASSERT_TRUE (arguments.has_value()) << "xdg-open never ran";
    // The whole awkward name must arrive as exactly one argument, byte for byte.
    EXPECT_EQ (*arguments, std::vector<std::string> { folder.getFullPathName().toStdString() });
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("injected").exists());
    EXPECT_FALSE (folder.getChildFile ("injected").exists());
}

TEST (FolderOpener, DoesNothingWithoutAFolder)
{
    FakeXdgOpen xdgOpen;
    EXPECT_FALSE (velmora::openFolderInFileManager (juce::File()));
    EXPECT_TRUE (hasNoChildren());
    EXPECT_FALSE (xdgOpen.hasRun());
}

TEST (FolderOpener, StartsNothingElseWhenXdgOpenIsMissing)
{
    // PATH is saved and restored by hand. No ASSERT stands between, so the restore always runs.
    const auto savedPath = velmora::test::getEnvironment ("PATH");
    const auto empty = velmora::test::createUniqueTempFolder ("velmora-empty-path");
    velmora::test::setEnvironment ("PATH", empty.getFullPathName().toStdString());

    // No xdg-open can be found on this PATH, so the call must report failure and leave no child
    // behind.
    EXPECT_FALSE (velmora::openFolderInFileManager (empty));
    EXPECT_TRUE (hasNoChildren());

    velmora::test::setEnvironment ("PATH", savedPath);
    empty.deleteRecursively();
}
} // namespace
