/*
 * Tests ReplaceFileDurably, which writes text for a target file using the target's name plus
 * ".tmp" as a temporary. It returns whether the target now holds the new text, and fills failure
 * with the system's error text when it does not. Two scoped helpers cause failures on demand.
 * FileSizeLimit lowers RLIMIT_FSIZE to act as a full disk, and NoFreeDescriptor lowers
 * RLIMIT_NOFILE so no open can succeed. Both restore the saved limit in their destructors, so each
 * is held in braces around just the one call. Every case checks whether the target holds the new
 * or the old text and what is left at the temporary name.
 */
#include "platform/DurableFile.h"
#include "support/TempResources.h"
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps bytes exactly, and a missing file reads as an empty string.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    // Truncates any earlier content, so the file holds exactly text.
    std::ofstream(path, std::ios::binary) << text;
}

// Files may grow to at most limit bytes while it lives: a write past it fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Ignoring SIGXFSZ makes a write past the limit fail with "File too large" instead of the
        // signal ending the test process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft
        // limit back to its saved value.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// No file can be opened while it lives: every descriptor up to the limit is in use.
class NoFreeDescriptor
{
public:
    NoFreeDescriptor()
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        // open returns the lowest free descriptor, so every lower one is in use. For example, if 0
        // to 4 are taken it returns 5, and a limit of 5 allows only 0 to 4, so the next open fails
        // with "Too many open files".
        const int lowestFree = open("/dev/null", O_RDONLY);
        close(lowestFree);
        rlimit lowered = saved;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptor() { setrlimit(RLIMIT_NOFILE, &saved); }
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

private:
    rlimit saved{};
};
} // namespace

TEST(DurableFileTest, AReplacedFileHoldsTheNewTextAndNoTemporaryIsLeft)
{
    TestSupport::TempResources folder;
    const fs::path target = folder.Root() / "layer.csv";
    WriteText(target, "old,\n");
    // A temporary left by an interrupted save must not stop the next save; it is replaced and then
    // gone.
    WriteText(folder.Root() / "layer.csv.tmp", "left by a save that was killed");
    std::string failure;
    ASSERT_TRUE(Platform::ReplaceFileDurably(target.string(), "1_0_0,\n", failure)) << failure;
    EXPECT_EQ(ReadText(target), "1_0_0,\n");
    EXPECT_FALSE(fs::exists(folder.Root() / "layer.csv.tmp"));
}

// Each failure leaves the old file whole, no temporary file of ours behind, and says why in the
// system's words.
TEST(DurableFileTest, AFailedReplaceKeepsTheOldFileRemovesItsTemporaryAndSaysWhy)
{
    struct Case
    {
        const char* what;
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {"a full disk", "layer.csv", "File too large"},
        {"a folder where the temporary file goes", "blocked.csv", "Is a directory"},
        {"a folder that does not exist", "missing/layer.csv", "No such file or directory"},
    };
    TestSupport::TempResources folder;
    WriteText(folder.Root() / "layer.csv", "old,\n");
    WriteText(folder.Root() / "blocked.csv", "old,\n");
    // A directory at the temporary's name makes opening it fail with "Is a directory", while the
    // target itself is a plain file.
    fs::create_directory(folder.Root() / "blocked.csv.tmp");
    // 64 KiB is far past the 1024-byte limit of the full-disk case.
    const std::string big(64 * 1024, '0');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path target = folder.Root() / c.file;
        std::string failure;
        bool replaced = true;
        {
            // The other cases get RLIM_INFINITY, so the object is always made but only the
            // full-disk case is limited.
            FileSizeLimit limit(std::string(c.what) == "a full disk" ? 1024 : RLIM_INFINITY);
            replaced = Platform::ReplaceFileDurably(target.string(), big, failure);
        }
        EXPECT_FALSE(replaced);
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        // With a missing folder there is no old file to compare.
        if (fs::exists(target.parent_path()))
        {
            EXPECT_EQ(ReadText(target), "old,\n");
        }
    }
    // Checked after all cases, so neither the full-disk nor the missing-folder case left a
    // temporary behind.
    EXPECT_FALSE(fs::exists(folder.Root() / "layer.csv.tmp"));
    EXPECT_TRUE(fs::is_directory(folder.Root() / "blocked.csv.tmp")) << "only our own file is removed";
}

// Whatever stands at the temporary file's name: a link is never followed (what it points at stays as it
// was, nothing is made through it) and the save then fails saying why; a file the save did not make is
// never removed. A plain file left there is replaced as a file of an earlier, cut-short save.
TEST(DurableFileTest, NothingAtTheTemporaryNameIsFollowedOrRemovedUnlessTheSaveMadeIt)
{
    struct Case
    {
        const char* what;
        // Puts something at the temporary's name before the save; other is a separate file that
        // must stay untouched.
        std::function<void(const fs::path& temporary, const fs::path& other)> place;
        bool saved;
        const char* reason;
        bool temporaryKept;
    };
    // The hard link is a plain file name, so the save takes that name over and other keeps its
    // text. The two symlinks and the file that cannot be opened over must each stay exactly as
    // placed.
    const Case cases[] = {
        {"a link to another file", [](const fs::path& t, const fs::path& o) { fs::create_symlink(o, t); },
         false, "Is a symbolic link", true},
        {"a link to a file that does not exist",
         [](const fs::path& t, const fs::path& o) { fs::create_symlink(o.parent_path() / "made", t); }, false,
         "Is a symbolic link", true},
        {"a second name of another file",
         [](const fs::path& t, const fs::path& o) { fs::create_hard_link(o, t); }, true, "", false},
        {"a file the save cannot open over while no descriptor is free",
         [](const fs::path& t, const fs::path&) { WriteText(t, "not the save's"); }, false,
         "Too many open files", true},
    };
    TestSupport::TempResources root;
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path folder = root.Root() / std::to_string(index++);
        fs::create_directory(folder);
        const fs::path target = folder / "layer.csv";
        const fs::path temporary = folder / "layer.csv.tmp";
        const fs::path other = folder / "other.txt";
        WriteText(target, "old,\n");
        WriteText(other, "someone else's\n");
        c.place(temporary, other);
        // Read before the save so a kept temporary can be compared afterwards; a dangling link
        // reads as empty.
        const std::string placed = ReadText(temporary);
        std::string failure;
        bool saved = false;
        {
            std::unique_ptr<NoFreeDescriptor> limit;
            // Descriptors are limited only for the one case that needs them, and released before
            // any check opens a file.
            if (std::string(c.reason) == "Too many open files")
            {
                limit = std::make_unique<NoFreeDescriptor>();
            }
            saved = Platform::ReplaceFileDurably(target.string(), "1_0_0,\n", failure);
        }
        EXPECT_EQ(saved, c.saved) << failure;
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        // symlink_status does not follow links, so the target must be a real file after the save.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << "the file is not a link";
        EXPECT_EQ(ReadText(target), c.saved ? "1_0_0,\n" : "old,\n");
        EXPECT_EQ(ReadText(other), "someone else's\n");
        // The dangling link points at "made", which must not have been created through it.
        EXPECT_FALSE(fs::exists(folder / "made")) << "a file was made through a link";
        // symlink_status counts a dangling link as existing, which exists() on the path alone
        // would not.
        EXPECT_EQ(fs::exists(fs::symlink_status(temporary)), c.temporaryKept);
        if (c.temporaryKept)
        {
            EXPECT_EQ(ReadText(temporary), placed);
        }
    }
}
