#include "editor/UiWidthFile.h"

#include "presets/UserPluginFolder.h"
#include "processor/NumberText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace velmora
{
namespace
{
bool isRegularFile (const struct stat& info)
{
    return S_ISREG (info.st_mode);
}

/** Up to `limit` bytes of a regular file. A FIFO, socket or device (also
    behind a link) is refused before it is opened, and the file is opened
    non-blocking and checked again once open, so whatever sits under the
    name, nothing waits. False when there is nothing to read. */
bool readSmallRegularFile (const juce::File& file, char* buffer, int limit, int& length)
{
    const auto path = file.getFullPathName().toStdString();
    struct stat info {};
    if (::stat (path.c_str(), &info) != 0 || ! isRegularFile (info))
        return false;

    const int fd = ::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;

    length = 0;
    bool ok = ::fstat (fd, &info) == 0 && isRegularFile (info);
    while (ok && length < limit)
    {
        const auto got = ::read (fd, buffer + length, static_cast<size_t> (limit - length));
        if (got > 0)
            length += static_cast<int> (got);
        else if (got == 0)
            break;
        else if (errno != EINTR)
            ok = false;
    }
    ::close (fd);
    return ok;
}
} // namespace

juce::File getUiWidthFile()
{
    const auto folder = getUserPluginFolder();
    if (folder == juce::File())
        return {};

    return folder.getChildFile ("ui_width.txt");
}

int readUiWidthFile (const juce::File& file)
{
    if (file == juce::File())
        return 0;

    char bytes[uiWidthFileSizeLimit];
    int length = 0;
    if (! readSmallRegularFile (file, bytes, uiWidthFileSizeLimit, length) || length >= uiWidthFileSizeLimit)
        return 0;

    // Text as the framework reads a file (UTF-8, or UTF-16 after a byte-order
    // mark), then a C-style leading integer: a sign, digits, anything after
    // ignored; too many digits saturate instead of wrapping round.
    auto text = juce::String::createStringFromData (bytes, length).trim().toStdString();
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9')
        text.erase (0, 1);

    return readLeadingInteger (text);
}

void writeUiWidthFile (const juce::File& file, int width)
{
    if (file == juce::File())
        return;

    if (file.getParentDirectory().createDirectory().failed())
        return;

    // Through a temporary file beside it, so a reader sees the old or the new
    // width, never half of one.
    file.replaceWithText (juce::String (width));
}
} // namespace velmora
