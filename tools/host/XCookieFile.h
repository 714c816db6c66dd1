#pragma once

#include <string>

namespace velmora::host
{
/** An X authority file holding one fresh random cookie
    (MIT-MAGIC-COOKIE-1), for any display, in a folder only this user can
    enter. An X server started with `-auth <file>` lets in only the clients
    that present that cookie: those of this process and its children, once
    XAUTHORITY names the file. Without it, a virtual display takes every
    local client, so any program on the machine could open windows on it,
    move its pointer or read its screen. The folder goes with this object. */
class XCookieFile
{
public:
    XCookieFile();
    ~XCookieFile();

    /** False when the file could not be made; `getError` says why. */
    bool isValid() const noexcept { return ! path.empty(); }
    const std::string& getPath() const noexcept { return path; }
    const std::string& getError() const noexcept { return error; }

    XCookieFile (const XCookieFile&) = delete;
    XCookieFile& operator= (const XCookieFile&) = delete;

private:
    bool write();

    std::string folder, path, error;
};
} // namespace velmora::host
