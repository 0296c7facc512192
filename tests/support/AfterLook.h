#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace TestSupport
{
// Changes a file once, right after the code under test next looks at it: a stat of its name (where a
// reader that asks before it opens asks), or an fstat of it once open (where a reader takes its size).
// The open or the read that follows then meets the changed file: a pipe put at the name, bytes added to
// its end. The file is known by its identity, however the code names it. The test binary's stat and
// fstat pass through here on their way to the system's.
class AfterLook
{
public:
    enum class Look
    {
        Name,
        OpenFile,
    };

    AfterLook(const std::filesystem::path& path, Look look, std::function<void()> change);
    ~AfterLook();
    AfterLook(const AfterLook&) = delete;
    AfterLook& operator=(const AfterLook&) = delete;

    bool Changed() const { return changed; }

    // From the interposed calls: the code looked and found what found describes.
    static void Looked(Look look, const struct stat& found);

private:
    Look look;
    dev_t device = 0;
    ino_t inode = 0;
    std::function<void()> change;
    std::atomic<bool> changed{false};
};
} // namespace TestSupport
