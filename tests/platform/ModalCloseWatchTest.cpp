#include "platform/ModalCloseWatch.h"
#include "platform/CloseSignals.h"
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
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
