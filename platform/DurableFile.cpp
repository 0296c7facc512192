#include "platform/DurableFile.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{
std::string Reason(const char* step, int error)
{
    return std::string(step) + ": " + std::strerror(error);
}

bool WriteAll(int fd, const std::string& text)
{
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The file this save made, known by its identity so that only it is ever removed.
struct Temporary
{
    bool created = false;
    dev_t device = 0;
    ino_t inode = 0;
};

// Why a name that is not a plain file cannot be saved over: it is left alone.
std::string InTheWay(const std::string& name, const struct stat& found)
{
    const char* what = S_ISDIR(found.st_mode)   ? std::strerror(EISDIR)
                       : S_ISLNK(found.st_mode) ? "Is a symbolic link"
                                                : "Not a regular file";
    return std::string("cannot create the temporary file: ") + what + " (" + name + " is left as it is)";
}

// Creates name afresh, never through a link: a plain file left there by a save that was cut short is
// replaced, anything else at the name fails the save. The open descriptor, or -1.
int CreateFresh(const std::string& name, Temporary& made, std::string& failure)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.c_str(), flags, 0666);
    struct stat found = {};
    if (fd < 0 && errno == EEXIST && ::lstat(name.c_str(), &found) == 0)
    {
        if (!S_ISREG(found.st_mode))
        {
            failure = InTheWay(name, found);
            return -1;
        }
        ::unlink(name.c_str());
        fd = ::open(name.c_str(), flags, 0666);
    }
    if (fd < 0)
    {
        failure = Reason("cannot create the temporary file", errno);
        return -1;
    }
    // Cannot fail on a descriptor just opened.
    ::fstat(fd, &found);
    made = {true, found.st_dev, found.st_ino};
    return fd;
}

// The text on the disk under name, or the step that failed.
bool WriteSynced(const std::string& name, const std::string& text, Temporary& made, std::string& failure)
{
    const int fd = CreateFresh(name, made, failure);
    if (fd < 0)
    {
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok)
    {
        failure = Reason("cannot write", errno != 0 ? errno : EIO);
    }
    if (ok && ::fsync(fd) != 0)
    {
        failure = Reason("cannot flush to the disk", errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok)
    {
        failure = Reason("cannot close", errno);
        ok = false;
    }
    return ok;
}

// Removes the temporary file only while the name still holds the file this save made.
void RemoveIfOurs(const std::string& name, const Temporary& made)
{
    struct stat found = {};
    if (made.created && ::lstat(name.c_str(), &found) == 0 && found.st_dev == made.device &&
        found.st_ino == made.inode)
    {
        ::unlink(name.c_str());
    }
}

// A rename is only lasting once the folder that holds the names is flushed too.
void SyncFolder(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
    {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

bool ReplaceFileDurably(const std::string& path, const std::string& text, std::string& failure)
{
    const std::string temporary = path + ".tmp";
    errno = 0;
    Temporary made;
    if (WriteSynced(temporary, text, made, failure))
    {
        if (::rename(temporary.c_str(), path.c_str()) == 0)
        {
            SyncFolder(path);
            return true;
        }
        failure = Reason("cannot replace the file", errno);
    }
    RemoveIfOurs(temporary, made);
    return false;
}
} // namespace Platform
