// The one way data files are opened: what is not a regular file and what is over its kind's size are
// refused with one line naming the file, and no word or line read from a file grows without end.
#include "engine/core/DataFile.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameEngine.h"
#include "engine/core/TextSerializer.h"
#include "support/AfterLook.h"
#include "support/LoadWatch.h"
#include "support/OddFile.h"
#include "support/TempResources.h"
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace KestrelEngine;
using TestSupport::OddFile;

namespace
{
struct SizeCase
{
    const char* what;
    std::size_t limit;
    std::size_t bytes;
    bool read;
};
} // namespace

// A file at its kind's limit is read whole; a byte more and it is refused with the size and the limit.
TEST(DataFile, AFileOverItsKindsSizeIsRefusedWithTheLimit)
{
    const SizeCase cases[] = {
        {"text data at its limit", DataFile::kMaxTextBytes, DataFile::kMaxTextBytes, true},
        {"text data a byte over", DataFile::kMaxTextBytes, DataFile::kMaxTextBytes + 1, false},
        {"config at its limit", kMaxConfigBytes, kMaxConfigBytes, true},
        {"config a byte over", kMaxConfigBytes, kMaxConfigBytes + 1, false},
        {"an empty file", kMaxConfigBytes, 0, true},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        resources.Write("Data/file.txt", std::string(c.bytes, 'x'));
        CoreTest::LogCapture log;
        DataFile file("../Resources/Data/file.txt", c.limit);
        EXPECT_EQ(file.IsOpen(), c.read);
        EXPECT_EQ(file.Refused(), !c.read);
        if (c.read)
        {
            std::string text(c.bytes + 1, '\0');
            file.Stream().read(text.data(), static_cast<std::streamsize>(text.size()));
            EXPECT_EQ(static_cast<std::size_t>(file.Stream().gcount()), c.bytes);
            EXPECT_EQ(log.LineCount(), 0) << log.Text();
            continue;
        }
        ASSERT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find("\"../Resources/Data/file.txt\" is not read: it has " +
                                  std::to_string(c.bytes) + " bytes, over the " +
                                  DataFile::SizeText(c.limit)),
                  std::string::npos)
            << log.Text();
    }
}

namespace
{
struct HeldCase
{
    const char* what;
    const char* path;
    std::size_t limit;
    std::size_t written; // into path before it is opened; 0 for a file that is there already
    std::size_t grown;   // added to its end once the open has taken its size
    bool read;
};

// Appends bytes to the end of path.
void Grow(const std::string& path, std::size_t bytes)
{
    std::ofstream(path, std::ios::app) << std::string(bytes, 'y');
}
} // namespace

// Whatever size a file said it had when it was opened, one that holds more than its kind's limit is
// refused whole with one line: a /proc file says it is empty, and a file may grow while it is read.
// The reader gets none of it; within the limit it gets all of it.
TEST(DataFile, AFileThatHoldsMoreThanItSaidIsRefusedWhole)
{
    const HeldCase cases[] = {
        {"a /proc file that says it is empty, over a limit of 64 bytes", "/proc/self/status", 64, 0, 0,
         false},
        {"the same within the text limit", "/proc/self/status", DataFile::kMaxTextBytes, 0, 0, true},
        {"a file that grows past its limit once opened", "../Resources/Data/grows.txt", 1024, 1000, 100,
         false},
        {"a file that grows up to its limit once opened", "../Resources/Data/grows.txt", 1024, 1000, 24,
         true},
    };
    for (const HeldCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        std::unique_ptr<TestSupport::AfterLook> growth;
        if (c.written > 0)
        {
            resources.Write("Data/grows.txt", std::string(c.written, 'x'));
            growth = std::make_unique<TestSupport::AfterLook>(c.path, TestSupport::AfterLook::Look::OpenFile,
                                                              [&c] { Grow(c.path, c.grown); });
        }
        CoreTest::LogCapture log;
        DataFile file(c.path, c.limit);
        EXPECT_EQ(file.IsOpen(), c.read);
        EXPECT_EQ(file.Refused(), !c.read);
        const std::string text{std::istreambuf_iterator<char>(file.Stream()),
                               std::istreambuf_iterator<char>()};
        if (c.read)
        {
            EXPECT_EQ(log.LineCount(), 0) << log.Text();
            if (c.written > 0)
            {
                EXPECT_EQ(text, std::string(c.written, 'x') + std::string(c.grown, 'y'));
            }
            else
            {
                EXPECT_EQ(text.rfind("Name:", 0), 0u) << text;
            }
            continue;
        }
        EXPECT_EQ(text, "");
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find(std::string("\"") + c.path + "\" is not read: it has more than the " +
                                  DataFile::SizeText(c.limit) + " a file of its kind may have"),
                  std::string::npos)
            << log.Text();
    }
}

TEST(DataFile, AMissingFileIsQuietAndFailsEveryRead)
{
    TestSupport::TempResources resources;
    CoreTest::LogCapture log;
    DataFile file("../Resources/Data/absent.txt", DataFile::kMaxTextBytes);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Refused());
    char c = 0;
    EXPECT_FALSE(file.Stream().get(c));
    EXPECT_EQ(log.LineCount(), 0);
}

TEST(DataFile, LimitsAreStatedInTheirUnits)
{
    EXPECT_EQ(DataFile::SizeText(std::size_t{4} << 20), "4 MB");
    EXPECT_EQ(DataFile::SizeText(64 * 1024), "64 KB");
    EXPECT_EQ(DataFile::SizeText(1000), "1000 bytes");
}

// A word or a line past the cap is cut there and the rest of it skipped: the next read starts after it.
TEST(TextSerializerCaps, AWordOrLinePastItsCapIsCutAndTheNextReadGoesOn)
{
    TestSupport::TempResources resources;
    const std::string longWord(TextSerializer::kMaxWordChars + 5000, 'w');
    const std::string longLine(TextSerializer::kMaxLineChars + 5000, 'l');
    resources.Write("Data/caps.txt", longWord + " next\n" + longLine + "\nafter\n");
    TextSerializer file("../Resources/Data/caps.txt");
    std::string word;
    ASSERT_TRUE(file.ReadWord(word));
    EXPECT_EQ(word, longWord.substr(0, TextSerializer::kMaxWordChars));
    ASSERT_TRUE(file.ReadWord(word));
    EXPECT_EQ(word, "next");
    std::string line;
    ASSERT_TRUE(file.ReadLine(line)); // the rest of "next"'s line
    EXPECT_EQ(line, "");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, longLine.substr(0, TextSerializer::kMaxLineChars));
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "after");
}

// config.json is read before anything else: a pipe, a folder or an endless device there is one line,
// and the engine starts with the default window.
TEST(DataFile, AnOddConfigIsOneLineAndTheDefaultsHold)
{
    for (const OddFile::Kind kind : OddFile::kAll)
    {
        SCOPED_TRACE(OddFile::Word(kind));
        TestSupport::TempResources resources;
        OddFile::Place(resources.Resources() / "Data/config.json", kind);
        CoreTest::SingletonSweep sweep;
        CoreTest::LogCapture log;
        GameEngine* engine = nullptr;
        {
            TestSupport::LoadWatch watch(std::string("reading config.json as a ") + OddFile::Word(kind),
                                         std::chrono::seconds(60), std::size_t{256} << 20);
            engine = GameEngine::GetInstance();
        }
        EXPECT_EQ(engine->width, 1280);
        EXPECT_EQ(engine->maxFps, 60);
        EXPECT_NE(log.Text().find("\"../Resources/Data/config.json\" is not read: it is a " +
                                  std::string(OddFile::Word(kind))),
                  std::string::npos)
            << log.Text();
        EXPECT_EQ(log.Text().find("config.json not found"), std::string::npos);
    }
}
