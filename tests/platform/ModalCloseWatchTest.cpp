#include "platform/ModalCloseWatch.h"
#include "platform/CloseSignals.h"
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// How the box's child ended, as the modal call waiting for it saw it.
enum BoxEnd
{
    Killed = 10,
    Dismissed = 11,
    Other = 12,
};

// A child standing for SDL's message box: it shows nothing and ends when a byte comes (the user's
// click), or dies with the process that made it.
pid_t ForkBox(int dismissFd)
{
    const pid_t box = fork();
    if (box == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        char byte = 0;
        _exit(read(dismissFd, &byte, 1) == 1 ? 0 : 1);
    }
    return box;
}

// The modal call, as SDL makes it: fork the box's child and wait for it, with a watch alive. The process
// ends with how the box ended.
[[noreturn]] void ShowBox(bool closeFirst, int readyFd, int dismissFd)
{
    Platform::InstallCloseSignals();
    alarm(60); // a box nobody ends fails the case with SIGALRM
    if (closeFirst)
    {
        raise(SIGTERM);
    }
    int status = 0;
    {
        const Platform::ModalCloseWatch watch;
        const pid_t box = ForkBox(dismissFd);
        const char ready = 1;
        write(readyFd, &ready, 1);
        while (waitpid(box, &status, 0) < 0)
        {
        }
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && Platform::CloseSignalPending())
    {
        _exit(Killed);
    }
    _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 && !Platform::CloseSignalPending() ? Dismissed
                                                                                           : Other);
}
} // namespace

// A close request ends the box's child whether it came before the child was forked or while the box is
// up; without one the box stays until it is dismissed.
TEST(ModalCloseWatchTest, ACloseRequestEndsTheBoxAndNothingElseDoes)
{
    enum class Then
    {
        CloseBeforeTheBox,
        CloseDuringTheBox,
        Dismiss,
    };
    struct Case
    {
        const char* what;
        Then then;
        int expected;
    };
    const Case cases[] = {
        {"a close before the box's child is forked", Then::CloseBeforeTheBox, Killed},
        {"a close while the box is up", Then::CloseDuringTheBox, Killed},
        {"no close: the user dismisses the box", Then::Dismiss, Dismissed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int ready[2];
        int dismiss[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(dismiss), 0);
        const pid_t pid = fork();
        if (pid == 0)
        {
            ShowBox(c.then == Then::CloseBeforeTheBox, ready[1], dismiss[0]);
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        if (c.then == Then::CloseDuringTheBox)
        {
            kill(pid, SIGTERM);
        }
        else if (c.then == Then::Dismiss)
        {
            ASSERT_EQ(write(dismiss[1], &byte, 1), 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        for (const int fd : {ready[0], ready[1], dismiss[0], dismiss[1]})
        {
            close(fd);
        }
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), c.expected);
    }
}

namespace
{
// A child that allocates blocks of many sizes, so that it takes the allocator's shared locks, as the
// box's child does when it opens its own display.
[[noreturn]] void AllocateAndEnd()
{
    for (size_t size = 8; size <= 512; size += 8)
    {
        for (int block = 0; block < 64; ++block)
        {
            std::free(std::malloc(size));
        }
    }
    _exit(0);
}

// Whether the child ends within the deadline; one that does not is killed.
bool EndsWithin(pid_t child, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > end)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

// The box's child is forked the moment the watch is made. The watch's thread has finished starting by
// then: a child forked while it still held a lock of its start-up would wait for that lock forever.
TEST(ModalCloseWatchTest, AChildForkedRightAfterTheWatchIsMadeRuns)
{
    for (int round = 0; round < 400; ++round)
    {
        const Platform::ModalCloseWatch watch;
        const pid_t child = fork();
        if (child == 0)
        {
            AllocateAndEnd();
        }
        ASSERT_GT(child, 0);
        ASSERT_TRUE(EndsWithin(child, std::chrono::seconds(20))) << "round " << round;
    }
}
