/*
 * Runs a private Xvfb X server in a child process for as long as the object lives and points this
 * process at it. The constructor forks and runs Xvfb with -displayfd, so the server writes the
 * display number it picked into a pipe. It then reads that number and sets DISPLAY and
 * SDL_VIDEODRIVER. running is true only when a number arrived. The destructor stops and reaps the
 * child.
 */
#pragma once
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// An Xvfb of our own: it picks a free display and writes its number to the pipe (-displayfd).
class PrivateXvfb
{
public:
    PrivateXvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
        {
            return;
        }
        pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent closes its write end so that the read below sees end of file once Xvfb exits.
        close(fds[1]);
        std::string number;
        pollfd wait = {fds[0], POLLIN, 0};
        char c = 0;
        // Each byte waits at most 30 s, and the newline ends the number.
        while (poll(&wait, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        {
            number += c;
        }
        close(fds[0]);
        if (!number.empty())
        {
            setenv("DISPLAY", (":" + number).c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            running = true;
        }
    }
    ~PrivateXvfb()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    bool running = false;

private:
    pid_t pid = -1;
};
