#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport
{
// Watches the code run while it lives: should it take longer than the deadline, or grow the process's
// resident memory by more than a bound, the test binary ends at once with a line saying which. A loader
// stuck in the open of a pipe, or reading an endless device, then fails its test instead of hanging it
// or filling the machine's memory.
class LoadWatch
{
public:
    LoadWatch(std::string what, std::chrono::seconds deadline, std::size_t maxGrowthBytes);
    ~LoadWatch();
    LoadWatch(const LoadWatch&) = delete;
    LoadWatch& operator=(const LoadWatch&) = delete;

    // The resident memory of the process now, from /proc/self/status.
    static std::size_t ResidentBytes();

private:
    void Watch(std::chrono::steady_clock::time_point end);

    std::string what;
    std::size_t start;
    std::size_t maxGrowth;
    std::mutex lock;
    std::condition_variable wake;
    bool done = false;
    std::thread watcher;
};
} // namespace TestSupport
