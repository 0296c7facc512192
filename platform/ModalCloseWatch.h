#pragma once
#include <semaphore>
#include <sys/types.h>
#include <thread>

namespace Platform
{
// Keeps a close request (SIGINT, SIGTERM) from waiting behind a modal box. SDL shows its message box from
// a forked child and waits for that child, so the request could not be read until the user dismissed
// the box. While a watch lives, a close request ends every child of the thread that made the watch
// (including one forked after the request came), so the modal call returns and the request is read.
// The watch has started its thread by the time it is made: a child forked while that thread was still
// starting up (and held an allocator lock, under the sanitizers) would wait for the lock forever.
class ModalCloseWatch
{
public:
    ModalCloseWatch();
    ~ModalCloseWatch();
    ModalCloseWatch(const ModalCloseWatch&) = delete;
    ModalCloseWatch& operator=(const ModalCloseWatch&) = delete;

private:
    void Watch() const;

    pid_t owner;
    int over;
    mutable std::binary_semaphore started{0};
    std::thread watcher;
};
} // namespace Platform
