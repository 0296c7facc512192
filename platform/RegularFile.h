#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform
{
// The one way the game opens a file it reads (data, images, sounds): only a regular file is opened. What
// is not (a pipe, a device, a folder, a socket) is refused by its name before it is opened, and once more
// after the open, which never waits: a pipe put in its place between the two cannot block the open or any
// read. The size and kind are those of what was opened, not of what the name showed before.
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
    // "a pipe", "a folder", "a device", "a socket" or "a special file".
    const char* What() const { return what; }
    // The reason every refusal of a file that is not a regular one gives: "it is a pipe, not a regular file".
    std::string NotRegularReason() const;
    // Why a file that Open answered status for cannot be read, in the words every reader of the game gives:
    // "there is no such file", NotRegularReason(), "it cannot be opened (Permission denied)"; empty for
    // Opened.
    std::string Reason(Status status) const;
    // Why a read of the open file failed: "it cannot be read (Input/output error)", or "it cannot be read"
    // when the system said nothing (the file ended before the size it had).
    std::string ReadFailure() const;
    // The system's words for the last open or read that failed; empty when none did.
    const std::string& Problem() const { return problem; }

    // Bytes read into into: all of them unless the file ends first; 0 at its end or on an error
    // (Problem() then says which).
    std::size_t Read(char* into, std::size_t bytes);
    // The rest of the file into into, when it holds at most maxBytes; false, into empty, when it holds
    // more. At most maxBytes + 1 bytes are read to tell, whatever size the file said it had or grows to.
    bool ReadWhole(std::string& into, std::size_t maxBytes);
    // Moves the place the next Read starts at; false on an error.
    bool Seek(std::uint64_t at);

private:
    Status Refuse(unsigned mode);
    Status Fail();

    int fd = -1;
    std::uint64_t size = 0;
    const char* what = "";
    std::string problem;
};
} // namespace Platform
