#pragma once
#include <optional>
#include <string>
#include <sys/types.h>

namespace TestSupport
{
// A private X server for tests that need a real window and OpenGL. Xvfb picks a free display number
// itself (-displayfd), so tests running side by side never collide. While it lives, DISPLAY points at
// it and SDL is told to use its X11 driver; the destructor stops the server and restores both.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return pid > 0 && !display.empty(); }
    // Why the server could not be started (empty when it runs).
    const std::string& Error() const { return error; }
    // ":N"
    const std::string& Display() const { return display; }

private:
    void Start();
    void Stop();

    pid_t pid = -1;
    std::string display;
    std::string error;
    std::optional<std::string> previousDisplay;
    std::optional<std::string> previousDriver;
};
} // namespace TestSupport
