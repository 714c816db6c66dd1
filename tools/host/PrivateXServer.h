#pragma once

#include "host/XCookieFile.h"

#include <string>

namespace velmora::host
{
/** A virtual X display of this process's own: starts Xvfb on a free display
    number with a screen of the given size, points $DISPLAY at it and makes
    it fit for windows (the window-manager atoms a bare Xvfb lacks). Only
    this process and its children hold the display's cookie (XAUTHORITY), so
    no other program can connect to it: windows opened on it neither see nor
    are disturbed by any others, and screenshots taken from it show only this
    process's windows.

    Start it before JUCE opens its own connection. The server stops with
    this object, or with the process should it die first. */
class PrivateXServer
{
public:
    PrivateXServer (int screenWidth, int screenHeight);
    ~PrivateXServer();

    /** False when Xvfb could not be started; `getError` says why. */
    bool isRunning() const noexcept { return connection != nullptr; }
    const std::string& getError() const noexcept { return error; }
    const std::string& getDisplayName() const noexcept { return displayName; }

    PrivateXServer (const PrivateXServer&) = delete;
    PrivateXServer& operator= (const PrivateXServer&) = delete;

private:
    bool start (int screenWidth, int screenHeight);
    void stop();

    XCookieFile cookie;
    int serverPid = -1;
    void* connection = nullptr; // Display*, held open for the server's life
    std::string displayName, error;
};
} // namespace velmora::host
