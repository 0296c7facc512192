#include "platform/DurableFile.h"
#include "support/TempResources.h"
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace
{
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Files may grow to at most limit bytes while it lives: a write past it fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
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
} // namespace

TEST(DurableFileTest, AReplacedFileHoldsTheNewTextAndNoTemporaryIsLeft)
{
    TestSupport::TempResources folder;
    const fs::path target = folder.Root() / "layer.csv";
    WriteText(target, "old,\n");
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
    fs::create_directory(folder.Root() / "blocked.csv.tmp");
    const std::string big(64 * 1024, '0');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path target = folder.Root() / c.file;
        std::string failure;
        bool replaced = true;
        {
            FileSizeLimit limit(std::string(c.what) == "a full disk" ? 1024 : RLIM_INFINITY);
            replaced = Platform::ReplaceFileDurably(target.string(), big, failure);
        }
        EXPECT_FALSE(replaced);
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        if (fs::exists(target.parent_path()))
        {
            EXPECT_EQ(ReadText(target), "old,\n");
        }
    }
    EXPECT_FALSE(fs::exists(folder.Root() / "layer.csv.tmp"));
    EXPECT_TRUE(fs::is_directory(folder.Root() / "blocked.csv.tmp")) << "only our own file is removed";
}
