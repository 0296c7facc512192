#include "platform/RegularFile.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{
const char* KindOf(unsigned mode)
{
    switch (mode & S_IFMT)
    {
    case S_IFIFO:
        return "a pipe";
    case S_IFDIR:
        return "a folder";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    case S_IFSOCK:
        return "a socket";
    default:
        return "not a regular file";
    }
}
} // namespace

RegularFile::~RegularFile()
{
    Close();
}

RegularFile::Status RegularFile::Open(const std::string& path)
{
    Close();
    struct stat named = {};
    if (::stat(path.c_str(), &named) != 0)
    {
        return errno == ENOENT || errno == ENOTDIR ? Status::Missing : Fail();
    }
    if (!S_ISREG(named.st_mode))
    {
        return Refuse(named.st_mode);
    }
    // Without waiting: whatever now has the name is looked at again before a byte is read.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        return errno == ENOENT ? Status::Missing : Fail();
    }
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0)
    {
        const Status failed = Fail();
        Close();
        return failed;
    }
    if (!S_ISREG(opened.st_mode))
    {
        Close();
        return Refuse(opened.st_mode);
    }
    size = static_cast<std::uint64_t>(opened.st_size);
    return Status::Opened;
}

void RegularFile::Close()
{
    if (fd >= 0)
    {
        ::close(fd);
    }
    fd = -1;
    size = 0;
}

std::size_t RegularFile::Read(char* into, std::size_t bytes)
{
    if (fd < 0 || bytes == 0)
    {
        return 0;
    }
    while (true)
    {
        const ssize_t got = ::read(fd, into, bytes);
        if (got >= 0)
        {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR)
        {
            return 0;
        }
    }
}

RegularFile::Status RegularFile::Refuse(unsigned mode)
{
    what = KindOf(mode);
    return Status::NotRegular;
}

RegularFile::Status RegularFile::Fail()
{
    problem = std::strerror(errno);
    return Status::Unreadable;
}
} // namespace Platform
