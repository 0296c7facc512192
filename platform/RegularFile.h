#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform
{
// A file opened for reading only when it is a regular file. What is not (a pipe, a device, a folder, a
// socket) is refused by its name before it is opened, and once more after the open, which never waits:
// a pipe put in its place between the two cannot block the open or any read.
class RegularFile
{
public:
    enum class Status
    {
        Opened,
        Missing,
        NotRegular,
        Unreadable,
    };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Closes what was open first. On NotRegular, What() names the kind; on Unreadable, Problem() gives the
    // system's words.
    Status Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd >= 0; }
    // The size the file had when it was opened.
    std::uint64_t Size() const { return size; }
    // "a pipe", "a folder", "a device", "a socket" or "not a regular file".
    const char* What() const { return what; }
    const std::string& Problem() const { return problem; }

    // Bytes read into into: 0 at the end of the file or on an error.
    std::size_t Read(char* into, std::size_t bytes);

private:
    Status Refuse(unsigned mode);
    Status Fail();

    int fd = -1;
    std::uint64_t size = 0;
    const char* what = "";
    std::string problem;
};
} // namespace Platform
