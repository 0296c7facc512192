#include "platform/ModalCloseWatch.h"
#include "platform/CloseSignals.h"
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform
{
namespace
{
// How often the children are looked for again while the modal call has not returned: the close may
// have come before the box's child was forked.
constexpr int kRecheckMs = 20;

// The children of one thread of this process, as the kernel lists them.
void EndChildrenOf(pid_t thread)
{
    std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
    pid_t child = 0;
    while (children >> child)
    {
        kill(child, SIGKILL);
    }
}

int PollAgain(pollfd* fds, nfds_t count, int timeoutMs)
{
    int ready = 0;
    do
    {
        ready = poll(fds, count, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready;
}
} // namespace

ModalCloseWatch::ModalCloseWatch() : owner(gettid()), over(eventfd(0, EFD_CLOEXEC))
{
    if (over >= 0)
    {
        watcher = std::thread([this] { Watch(); });
        started.acquire();
    }
}

ModalCloseWatch::~ModalCloseWatch()
{
    if (over < 0)
    {
        return;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(over, &one, sizeof(one));
    watcher.join();
    close(over);
}

void ModalCloseWatch::Watch() const
{
    pollfd fds[2] = {{over, POLLIN, 0}, {CloseSignalWakeFd(), POLLIN, 0}};
    started.release();
    if (PollAgain(fds, 2, -1) <= 0 || (fds[0].revents & POLLIN) != 0)
    {
        return;
    }
    do
    {
        EndChildrenOf(owner);
    } while (PollAgain(fds, 1, kRecheckMs) == 0);
}
} // namespace Platform
