/*
 * Opens a path only when both the name and the opened descriptor are regular files, and reads it
 * while keeping the system's error text for the reports built from it. Open checks the name with
 * stat, opens without waiting, then checks the descriptor with fstat. Read, ReadWhole and Seek
 * work on that descriptor until Close or the next Open.
 */
#include "platform/RegularFile.h"
#include <algorithm>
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
    // S_IFMT keeps only the file-type bits of the mode, so permission bits never change the case
    // chosen.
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
        return "a special file";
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
    problem.clear();
    struct stat named = {};
    if (::stat(path.c_str(), &named) != 0)
    {
        // ENOTDIR means a folder in the path is a file, so nothing by that name can exist: both
        // count as Missing.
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
        // The name can vanish between stat and open; that counts as Missing too.
        return errno == ENOENT ? Status::Missing : Fail();
    }
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0)
    {
        // Fail reads errno, which close may change, so the reason is taken before Close.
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
    std::size_t got = 0;
    while (fd >= 0 && got < bytes)
    {
        const ssize_t part = ::read(fd, into + got, bytes - got);
        if (part > 0)
        {
            got += static_cast<std::size_t>(part);
        }
        else if (part == 0 || errno != EINTR)
        {
            // End of file sets no problem, so ReadFailure then gives its plain words; any error
            // but EINTR stores the system's text, and EINTR retries.
            if (part < 0)
            {
                Fail();
            }
            break;
        }
    }
    return got;
}

bool RegularFile::ReadWhole(std::string& into, std::size_t maxBytes)
{
    constexpr std::size_t kPiece = 65536;
    // One byte past the limit tells a file that ends there from one that holds more.
    const std::size_t most = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    into.clear();
    // Bounded by the limit, so a large reported size cannot reserve more than maxBytes + 1.
    into.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, most)));
    while (into.size() < most)
    {
        const std::size_t had = into.size();
        // Grows by at most 64 KiB a step and trims to what arrived, so the string follows the
        // bytes read, not the size reported.
        into.resize(had + std::min(kPiece, most - had));
        const std::size_t got = Read(into.data() + had, into.size() - had);
        into.resize(had + got);
        if (got == 0)
        {
            break;
        }
    }
    if (into.size() > maxBytes)
    {
        // A new string also drops the capacity, not just the contents.
        into = std::string();
        return false;
    }
    return true;
}

bool RegularFile::Seek(std::uint64_t at)
{
    return fd >= 0 && ::lseek(fd, static_cast<off_t>(at), SEEK_SET) >= 0;
}

std::string RegularFile::NotRegularReason() const
{
    return std::string("it is ") + what + ", not a regular file";
}

std::string RegularFile::Reason(Status status) const
{
    switch (status)
    {
    case Status::Opened:
        break;
    case Status::Missing:
        return "there is no such file";
    case Status::NotRegular:
        return NotRegularReason();
    case Status::Unreadable:
        return "it cannot be opened (" + problem + ")";
    }
    return "";
}

std::string RegularFile::ReadFailure() const
{
    return problem.empty() ? "it cannot be read" : "it cannot be read (" + problem + ")";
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
