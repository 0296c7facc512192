#include "platform/CloseSignals.h"
#include <csignal>

namespace Platform
{
namespace
{
volatile sig_atomic_t requests = 0;
volatile sig_atomic_t taken = 0;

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
}
} // namespace

void InstallCloseSignals()
{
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

bool TakeCloseSignal()
{
    if (!CloseSignalPending())
    {
        return false;
    }
    taken = 1;
    return true;
}
} // namespace Platform
