#include "platform/CloseSignals.h"
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Platform
{
namespace
{
volatile sig_atomic_t requests = 0;
volatile sig_atomic_t taken = 0;
// The pipe a request is written to, made by the process that installed the handler: a forked child
// shares the parent's pipe, and its own requests must not wake the parent.
int wakePipe[2] = {-1, -1};
pid_t pipeOwner = 0;

void WakeWaiters()
{
    if (wakePipe[1] < 0 || getpid() != pipeOwner)
    {
        return;
    }
    const int savedErrno = errno;
    const char byte = 1;
    // Non-blocking, and one byte is enough: the pipe is never drained.
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void OnCloseSignal(int sig)
{
    if (requests != 0)
    {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
        raise(sig);
        return;
    }
    requests = 1;
    WakeWaiters();
}

void MakeWakePipe()
{
    if (pipeOwner == getpid())
    {
        return;
    }
    for (int& end : wakePipe)
    {
        if (end >= 0)
        {
            close(end);
            end = -1;
        }
    }
    if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) == 0)
    {
        pipeOwner = getpid();
    }
}
} // namespace

void InstallCloseSignals()
{
    MakeWakePipe();
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    // A read or a wait interrupted by the request goes on; the pump sees the request on its next drain.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool CloseSignalPending()
{
    return requests != 0 && taken == 0;
}

bool CloseSignalCame()
{
    return requests != 0;
}

bool TakeCloseSignal()
{
    if (!CloseSignalPending())
    {
        return false;
    }
    taken = 1;
    return true;
}

int CloseSignalWakeFd()
{
    return pipeOwner == getpid() ? wakePipe[0] : -1;
}
} // namespace Platform
