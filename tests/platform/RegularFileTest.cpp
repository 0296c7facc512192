#include "platform/RegularFile.h"
#include "platform/RegularFileBuffer.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Platform::RegularFile;
using Platform::RegularFileBuffer;

namespace
{
class TempDir
{
public:
    TempDir() : path(fs::temp_directory_path() / ("regular_file_" + std::to_string(::getpid())))
    {
        fs::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};
} // namespace

// Every reader (data files, images, sounds) gives these words for what it cannot open, from the one place.
TEST(RegularFileTest, EachStatusHasTheOneWording)
{
    TempDir dir;
    std::ofstream(dir.path / "level.txt") << "a";
    ASSERT_EQ(::mkfifo((dir.path / "pipe").c_str(), 0600), 0);
    const struct
    {
        const char* name;
        std::string path;
        RegularFile::Status status;
        std::string reason;
    } cases[] = {
        {"a regular file", (dir.path / "level.txt").string(), RegularFile::Status::Opened, ""},
        {"no file", (dir.path / "gone.txt").string(), RegularFile::Status::Missing, "there is no such file"},
        {"a file under a file", (dir.path / "level.txt/x").string(), RegularFile::Status::Missing,
         "there is no such file"},
        {"a pipe", (dir.path / "pipe").string(), RegularFile::Status::NotRegular,
         "it is a pipe, not a regular file"},
        {"a device", "/dev/null", RegularFile::Status::NotRegular, "it is a device, not a regular file"},
        {"a folder", dir.path.string(), RegularFile::Status::NotRegular,
         "it is a folder, not a regular file"},
    };
    for (const auto& c : cases)
    {
        RegularFile file;
        const RegularFile::Status status = file.Open(c.path);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(file.Reason(status), c.reason) << c.name;
    }
}

// /proc/self/mem opens as a regular file and fails its first read: the words say the read failed, with the
// system's reason, not that the file is missing.
TEST(RegularFileTest, AFailedReadIsNamedAsOne)
{
    RegularFile file;
    ASSERT_EQ(file.Open("/proc/self/mem"), RegularFile::Status::Opened);
    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), 0u);
    EXPECT_EQ(file.ReadFailure(), "it cannot be read (Input/output error)");

    RegularFile whole;
    ASSERT_EQ(whole.Open("/proc/self/mem"), RegularFile::Status::Opened);
    EXPECT_EQ(whole.ReadFailure(), "it cannot be read") << "no read has failed yet";
}

namespace
{
// A stream over "0123456789" read as the WAV reader reads: seeks, peeks, reads, ungets.
struct UngetCase
{
    const char* name;
    std::function<void(std::istream&)> before;
    int want; // what the unget then leaves next, or EOF when the unget fails
    int at;   // the read place after the unget
};
} // namespace

TEST(RegularFileBufferTest, AnUngetGivesTheByteBeforeTheReadPlaceOrFails)
{
    TempDir dir;
    const fs::path path = dir.path / "digits";
    std::ofstream(path) << "0123456789";
    const auto read = [](std::istream& in, int count)
    {
        char bytes[16];
        in.read(bytes, count);
    };
    const UngetCase cases[] = {
        {"a seek, a peek and a read", [&](std::istream& in) { in.seekg(3), in.peek(), read(in, 4); }, '6', 6},
        {"a peek and a read of one", [&](std::istream& in) { in.peek(), read(in, 1); }, '0', 0},
        {"a get", [](std::istream& in) { in.get(); }, '0', 0},
        {"a seek, a peek and a get", [](std::istream& in) { in.seekg(5), in.peek(), in.get(); }, '5', 5},
        {"a read, then a seek back", [&](std::istream& in) { read(in, 4), in.seekg(1); }, EOF, 0},
        {"a seek and a peek", [](std::istream& in) { in.seekg(2), in.peek(); }, EOF, 0},
        {"a read past the end", [&](std::istream& in) { in.seekg(8), read(in, 4); }, '9', 9},
    };
    for (const UngetCase& c : cases)
    {
        RegularFile file;
        ASSERT_EQ(file.Open(path.string()), RegularFile::Status::Opened);
        RegularFileBuffer buffer(file);
        std::istream in(&buffer);
        c.before(in);
        in.clear();
        // No tellg before the unget: a seek, even to where it stands, lets go of the byte.
        in.unget();
        if (c.want == EOF)
        {
            EXPECT_TRUE(in.fail()) << c.name;
            continue;
        }
        EXPECT_FALSE(in.fail()) << c.name;
        EXPECT_EQ(in.get(), c.want) << c.name << ": the byte given back is read once more";
        EXPECT_EQ(in.tellg(), std::streampos(c.at + 1)) << c.name;
        EXPECT_EQ(in.get(), c.want + 1 <= '9' ? c.want + 1 : EOF) << c.name << ": and then the next";
    }
}
