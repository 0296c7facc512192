/*
 * Starts Xvfb in a forked child and learns its display number through a pipe whose write end the
 * child keeps across exec. It then points DISPLAY and SDL's video driver at it until Stop.
 * Failures are not thrown; they leave a message in error and the environment untouched. Stop sends
 * SIGTERM, reaps the child and restores the two variables only when Start had set them.
 */
#include "support/XvfbServer.h"
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{
namespace
{
// Generous: a loaded CI machine can take a while to bring Xvfb up; this only bounds a hang.
constexpr int startTimeoutMs = 30000;

std::optional<std::string> GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void RestoreEnv(const char* name, const std::optional<std::string>& value)
{
    if (value)
    {
        setenv(name, value->c_str(), 1);
    }
    else
    {
        unsetenv(name);
    }
}

// Runs only in the forked child. Its output goes to /dev/null, and if exec fails it exits 127,
// which closes the pipe so the parent reads an empty display number.
[[noreturn]] void ExecXvfb(int displayFd)
{
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0)
    {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    const std::string fd = std::to_string(displayFd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
}

// Reads the display number Xvfb writes once it accepts connections; empty on EOF or timeout.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    pollfd waitFor = {fd, POLLIN, 0};
    // Each byte is waited for at most startTimeoutMs; a timeout or poll error ends the loop with
    // what was read so far.
    while (poll(&waitFor, 1, startTimeoutMs) > 0)
    {
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0 || c == '\n')
        {
            break;
        }
        number += c;
    }
    return number;
}
} // namespace

XvfbServer::XvfbServer()
{
    Start();
}

XvfbServer::~XvfbServer()
{
    Stop();
}

void XvfbServer::Start()
{
    int fds[2];
    // Both ends close on exec, so no other child inherits them; only the Xvfb child makes its
    // write end inheritable again.
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        error = std::string("Xvfb: pipe failed: ") + std::strerror(errno);
        return;
    }
    pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        fcntl(fds[1], F_SETFD, 0); // the server writes its display number here
        ExecXvfb(fds[1]);
    }
    close(fds[1]);
    if (pid < 0)
    {
        close(fds[0]);
        error = std::string("Xvfb: fork failed: ") + std::strerror(errno);
        return;
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty())
    {
        // Stop kills and reaps the child here; display is still empty, so the environment is left
        // alone.
        Stop();
        error = "Xvfb could not be started (is the xvfb package installed and on PATH?)";
        return;
    }
    display = ":" + number;
    previousDisplay = GetEnv("DISPLAY");
    previousDriver = GetEnv("SDL_VIDEODRIVER");
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

void XvfbServer::Stop()
{
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        pid = -1;
    }
    if (!display.empty())
    {
        RestoreEnv("DISPLAY", previousDisplay);
        RestoreEnv("SDL_VIDEODRIVER", previousDriver);
        display.clear();
    }
}
} // namespace TestSupport
