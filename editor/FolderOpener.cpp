#include "editor/FolderOpener.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmora
{
namespace
{
/** The first executable regular file named `xdg-open` in an absolute PATH
    entry; empty when there is none. Relative entries are skipped so the
    host's working folder can never supply the program. */
std::string findXdgOpen()
{
    const char* path = std::getenv ("PATH");
    if (path == nullptr)
        return {};

    const std::string entries (path);
    for (std::size_t start = 0; start <= entries.size();)
    {
        const auto end = std::min (entries.find (':', start), entries.size());
        const auto folder = entries.substr (start, end - start);
        start = end + 1;

        if (folder.empty() || folder[0] != '/')
            continue;

        const auto candidate = folder + "/xdg-open";
        struct stat info {};
        if (::stat (candidate.c_str(), &info) == 0 && S_ISREG (info.st_mode) && ::access (candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

/** Runs in the forked child of a host that may have many threads: only
    async-signal-safe calls until execve. */
[[noreturn]] void execDetached (const char* program, char* const* argv)
{
    // The grandchild is handed to init as soon as this child exits, so the
    // host never has to reap it.
    const pid_t grandchild = ::fork();
    if (grandchild != 0)
        ::_exit (grandchild < 0 ? 1 : 0);

    // The host's blocked signals, its ignored SIGPIPE and its open files
    // (audio devices, sockets) are none of the file manager's business.
    sigset_t none;
    ::sigemptyset (&none);
    ::sigprocmask (SIG_SETMASK, &none, nullptr);
    ::signal (SIGPIPE, SIG_DFL);
    ::signal (SIGCHLD, SIG_DFL);
    ::close_range (3, ~0u, 0);

    ::execve (program, argv, environ);
    ::_exit (127);
}
} // namespace

bool openFolderInFileManager (const juce::File& folder)
{
    if (folder == juce::File())
        return false;

    auto program = findXdgOpen();
    if (program.empty())
        return false;

    // Everything the child needs is prepared here, before the fork.
    auto path = folder.getFullPathName().toStdString();
    char* const argv[] = { program.data(), path.data(), nullptr };

    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
        execDetached (program.c_str(), argv);

    int status = 0;
    pid_t reaped = -1;
    do
        reaped = ::waitpid (child, &status, 0);
    while (reaped < 0 && errno == EINTR);

    // A host that ignores SIGCHLD reaps children itself (ECHILD here); the
    // launch went ahead all the same.
    if (reaped < 0)
        return errno == ECHILD;
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace velmora
