#include "platform/DurableFile.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

// The text on the disk under name, or the step that failed.
bool WriteSynced(const std::string& name, const std::string& text, std::string& failure)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        failure = Reason("cannot create the temporary file", errno);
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
    if (WriteSynced(temporary, text, failure))
    {
        if (::rename(temporary.c_str(), path.c_str()) == 0)
        {
            SyncFolder(path);
            return true;
        }
        failure = Reason("cannot replace the file", errno);
    }
    // Only a file of ours is removed: a folder in the way stays.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(temporary, ignored))
    {
        ::unlink(temporary.c_str());
    }
    return false;
}
} // namespace Platform
