/*
 * Launches Xvfb as a child process and holds one client connection to it for the object's life.
 * The constructor runs start, which forks and execs the server with -displayfd so that it reports
 * its chosen display number over a pipe. start then connects with the cookie, interns the
 * window-manager atoms and exports DISPLAY. On any failure start leaves a message in error, and
 * the constructor calls stop, which the destructor also calls, to close the connection and end and
 * reap the server.
 */
#include "host/PrivateXServer.h"

#include "host/WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace velmora::host
{
namespace
{
// Bounds each wait for one byte, not the whole read: a two-digit number and its newline may take
// up to three waits.
constexpr int startTimeoutMs = 10000;

// The display number Xvfb writes to the pipe once it accepts connections.
bool readDisplayNumber (int fd, std::string& number)
{
    for (;;)
    {
        pollfd ready { fd, POLLIN, 0 };
        if (::poll (&ready, 1, startTimeoutMs) <= 0)
            return false;
        char c = 0;
        if (::read (fd, &c, 1) != 1)
            return false;
        // An empty line fails, so a bare colon never becomes the display name.
        if (c == '\n')
            return ! number.empty();
        number += c;
    }
}
} // namespace

PrivateXServer::PrivateXServer (int screenWidth, int screenHeight)
{
    if (! start (screenWidth, screenHeight))
        stop();
}

bool PrivateXServer::start (int screenWidth, int screenHeight)
{
    if (! cookie.isValid())
    {
        error = cookie.getError();
        return false;
    }

    int pipeFds[2];
    if (::pipe (pipeFds) != 0)
    {
        error = "no pipe for Xvfb's display number";
        return false;
    }
    ::fcntl (pipeFds[0], F_SETFD, FD_CLOEXEC);

    // Everything the child needs is made before fork: after it, only exec.
    const auto fdText = std::to_string (pipeFds[1]);
    // For example 1280 and 720 give 1280x720x24; captureScreen needs a depth of 24 or more.
    const auto screen = std::to_string (screenWidth) + "x" + std::to_string (screenHeight) + "x24";
    const int devNull = ::open ("/dev/null", O_RDWR | O_CLOEXEC);

    serverPid = ::fork();
    if (serverPid == 0)
    {
        ::prctl (PR_SET_PDEATHSIG, SIGTERM); // never outlive the tests
        ::dup2 (devNull, 0);
        ::dup2 (devNull, 1);
        ::dup2 (devNull, 2);
        ::execlp ("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-auth", cookie.getPath().c_str(), "-screen", "0",
                  screen.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*> (nullptr));
        ::_exit (127);
    }
    ::close (pipeFds[1]);
    ::close (devNull);

    std::string number;
    // A failed fork leaves serverPid at -1, so the pipe is never read in that case.
    const bool started = serverPid > 0 && readDisplayNumber (pipeFds[0], number);
    ::close (pipeFds[0]);
    if (! started)
    {
        error = "Xvfb did not start (is the xvfb package installed?)";
        return false;
    }

    displayName = ":" + number;
    ::setenv ("XAUTHORITY", cookie.getPath().c_str(), 1);
    // XAUTHORITY is set first so that Xlib presents the cookie on this connection.
    auto* display = XOpenDisplay (displayName.c_str());
    if (display == nullptr)
    {
        error = "could not connect to Xvfb on " + displayName;
        return false;
    }

    for (const char* name : windowManagerAtomNames)
        XInternAtom (display, name, False);
    // Waits until the server has created every atom before reporting success.
    XSync (display, False);

    // Set only on full success, so isRunning also means that the atoms exist and DISPLAY names
    // this server.
    connection = display;
    ::setenv ("DISPLAY", displayName.c_str(), 1);
    return true;
}

PrivateXServer::~PrivateXServer()
{
    stop();
}

void PrivateXServer::stop()
{
    if (connection != nullptr)
        XCloseDisplay (static_cast<Display*> (connection));
    connection = nullptr;

    if (serverPid > 0)
    {
        ::kill (serverPid, SIGTERM);
        ::waitpid (serverPid, nullptr, 0);
    }
    // Reset so that the destructor's stop, after a failed constructor has already stopped, does
    // not signal or wait again.
    serverPid = -1;
}
} // namespace velmora::host
