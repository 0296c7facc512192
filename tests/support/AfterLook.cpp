/*
 * Changes a watched file once, right after the code under test stats or fstats it. The constructor
 * records the file's device and inode and publishes itself through one shared pointer. The
 * interposed stat and fstat report each successful look to Looked, which runs the change only when
 * both the kind of look and the file's identity match.
 */
#include "support/AfterLook.h"
#include <dlfcn.h>
#include <stdexcept>

namespace TestSupport
{
namespace
{
// Holds at most one hook, so a newer AfterLook replaces an older one, and either destructor clears
// it.
std::atomic<AfterLook*> waiting{nullptr};

template <typename Call> Call System(const char* name)
{
    // RTLD_NEXT finds the next definition after this binary's, the C library's, so the wrappers
    // below don't call themselves.
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}
} // namespace

AfterLook::AfterLook(const std::filesystem::path& path, Look look, std::function<void()> change)
    : look(look), change(std::move(change))
{
    struct stat found = {};
    if (::stat(path.c_str(), &found) != 0)
    {
        throw std::runtime_error("AfterLook: no file at " + path.string());
    }
    device = found.st_dev;
    inode = found.st_ino;
    waiting = this;
}

AfterLook::~AfterLook()
{
    waiting = nullptr;
}

void AfterLook::Looked(Look look, const struct stat& found)
{
    AfterLook* hook = waiting;
    // exchange(true) lets the change run only once, even if two looks race.
    if (hook == nullptr || hook->look != look || found.st_dev != hook->device ||
        found.st_ino != hook->inode || hook->changed.exchange(true))
    {
        return;
    }
    hook->change();
}
} // namespace TestSupport

// Interposed for the whole test binary: the code under test, the standard library's file-system calls
// among it, reaches the system's through these.
extern "C" int stat(const char* __restrict name, struct stat* __restrict found) __THROW
{
    using Call = int (*)(const char*, struct stat*);
    static const Call system = TestSupport::System<Call>("stat");
    const int result = system(name, found);
    if (result == 0)
    {
        TestSupport::AfterLook::Looked(TestSupport::AfterLook::Look::Name, *found);
    }
    return result;
}

extern "C" int fstat(int fd, struct stat* found) __THROW
{
    using Call = int (*)(int, struct stat*);
    static const Call system = TestSupport::System<Call>("fstat");
    const int result = system(fd, found);
    if (result == 0)
    {
        TestSupport::AfterLook::Looked(TestSupport::AfterLook::Look::OpenFile, *found);
    }
    return result;
}
