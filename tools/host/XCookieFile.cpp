#include "host/XCookieFile.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace velmora::host
{
namespace
{
// The authority file format (Xau): a family, then address, display number,
// protocol name and cookie, each as a 16-bit big-endian length and bytes.
// The wildcard family with an empty address and number matches every
// display, so the file can be written before the server has picked one.
constexpr std::uint16_t familyWild = 0xffff;
constexpr std::string_view protocol = "MIT-MAGIC-COOKIE-1";
constexpr size_t cookieBytes = 16;

void put16 (std::string& out, size_t value)
{
    out += static_cast<char> ((value >> 8) & 0xff);
    out += static_cast<char> (value & 0xff);
}

void putField (std::string& out, std::string_view bytes)
{
    put16 (out, bytes.size());
    out += bytes;
}

bool randomCookie (std::string& cookie)
{
    cookie.assign (cookieBytes, '\0');
    return ::getrandom (cookie.data(), cookie.size(), 0) == static_cast<ssize_t> (cookie.size());
}
} // namespace

XCookieFile::XCookieFile()
{
    if (! write())
    {
        path.clear();
        if (! folder.empty())
            ::rmdir (folder.c_str());
        folder.clear();
    }
}

XCookieFile::~XCookieFile()
{
    if (! path.empty())
        ::unlink (path.c_str());
    if (! folder.empty())
        ::rmdir (folder.c_str());
}

bool XCookieFile::write()
{
    const char* tmp = std::getenv ("TMPDIR");
    std::string folderTemplate = std::string (tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/velmora-x-XXXXXX";
    if (::mkdtemp (folderTemplate.data()) == nullptr) // made 0700
    {
        error = "no private folder for the X cookie";
        return false;
    }
    folder = folderTemplate;
    path = folder + "/Xauthority";

    std::string cookie;
    if (! randomCookie (cookie))
    {
        error = "no random bytes for the X cookie";
        return false;
    }

    std::string entry;
    put16 (entry, familyWild);
    putField (entry, {});
    putField (entry, {});
    putField (entry, protocol);
    putField (entry, cookie);

    std::ofstream file (path, std::ios::binary | std::ios::trunc);
    file.write (entry.data(), static_cast<std::streamsize> (entry.size()));
    file.close();
    ::chmod (path.c_str(), 0600);
    if (! file)
    {
        ::unlink (path.c_str());
        error = "could not write the X cookie file";
        return false;
    }
    return true;
}
} // namespace velmora::host
