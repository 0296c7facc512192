/*
 * Runs a watcher thread while a LoadWatch lives. Every 10 ms it samples resident memory and ends
 * the process with a message once growth over the sample taken at construction passes the bound or
 * the deadline passes. The destructor sets done under the lock and wakes the thread, so it stops
 * without sleeping out its wait, then joins it.
 */
#include "support/LoadWatch.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace TestSupport
{
LoadWatch::LoadWatch(std::string what, std::chrono::seconds deadline, std::size_t maxGrowthBytes)
    : what(std::move(what)), start(ResidentBytes()), maxGrowth(maxGrowthBytes)
{
    watcher = std::thread(&LoadWatch::Watch, this, std::chrono::steady_clock::now() + deadline);
}

LoadWatch::~LoadWatch()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        done = true;
    }
    wake.notify_all();
    watcher.join();
}

std::size_t LoadWatch::ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == "VmRSS:")
        {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            // VmRSS is given in kB, so "VmRSS: 2048 kB" gives 2097152 bytes; 0 when the line is
            // absent or the file cannot be read.
            return kilobytes * 1024;
        }
    }
    return 0;
}

void LoadWatch::Watch(std::chrono::steady_clock::time_point end)
{
    std::unique_lock<std::mutex> hold(lock);
    while (!done)
    {
        const std::size_t now = ResidentBytes();
        const char* breach = nullptr;
        if (now > start + maxGrowth)
        {
            breach = "grew the resident memory past its bound";
        }
        else if (std::chrono::steady_clock::now() >= end)
        {
            breach = "did not return before its deadline";
        }
        if (breach != nullptr)
        {
            std::fprintf(stderr, "LoadWatch: %s %s (resident %zu MB, %zu MB at the start)\n", what.c_str(),
                         breach, now >> 20, start >> 20);
            std::fflush(stderr);
            // _Exit runs no destructors or atexit handlers and flushes nothing, hence the explicit
            // flush above.
            std::_Exit(1);
        }
        wake.wait_for(hold, std::chrono::milliseconds(10));
    }
}
} // namespace TestSupport
