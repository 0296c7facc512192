/*
 * Tests how engine settings come from config.json. ParseEngineConfig turns text into an
 * EngineConfig and fills a one-line warning when it falls back. FitWindowToDisplay and
 * FallbackWindowSize replace a window that is too big for the display. GameEngine::GetInstance
 * reads the file from a TempResources sandbox, sets width, height, maxFps and fullscreen, and
 * derives fixedStep as one over maxFps. Table-driven cases cover bad JSON shapes, out-of-range
 * values, deep nesting, oversized and unreadable files and a file that grows while it is read. A
 * value that cannot be used falls back to the 1280 x 720 at 60 FPS defaults.
 */
#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameEngine.h"
#include "support/AfterLook.h"
#include "support/TempResources.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
// One parse case: the input text, the settings expected back, and whether a non-empty warning is
// expected.
struct ConfigCase
{
    const char* name;
    const char* text;
    int width, height, maxFps;
    bool fullscreen;
    bool warns;
};

// Values fall back key by key: in "key case matters" Width becomes 1280 while Height 600 and MAX
// FPS 30 are kept. A missing or numeric Fullscreen reads as false without a warning, while a
// missing Width, Height or MAX FPS warns. A width under 640 or a height under 360 is refused.
const ConfigCase configCases[] = {
    {"shipped", R"([ { "Window": { "Width": 1280, "Height": 720, "MAX FPS": 60, "Fullscreen": false } } ])",
     1280, 720, 60, false, false},
    {"other size, full screen", R"([{"Window":{"Width":800,"Height":600,"MAX FPS":144,"Fullscreen":true}}])",
     800, 600, 144, true, false},
    {"fullscreen as a number is false",
     R"([{"Window":{"Width":800,"Height":600,"MAX FPS":30,"Fullscreen":1}}])", 800, 600, 30, false, false},
    {"extra members and elements ignored",
     R"([{"Window":{"Width":640,"Height":480,"MAX FPS":50,"Title":"x"},"Other":1},{"Window":{}}])", 640, 480,
     50, false, false},
    {"missing keys", R"([{"Window":{"Width":1024}}])", 1024, 720, 60, false, true},
    {"zero and negative", R"([{"Window":{"Width":0,"Height":-5,"MAX FPS":0}}])", 1280, 720, 60, false, true},
    {"non-integers", R"([{"Window":{"Width":"wide","Height":720.5,"MAX FPS":null}}])", 1280, 720, 60, false,
     true},
    {"root is an object", R"({"Window":{"Width":800,"Height":600,"MAX FPS":30}})", 1280, 720, 60, false,
     true},
    {"empty array", "[]", 1280, 720, 60, false, true},
    {"first element not an object", R"([3, {"Window":{"Width":800}}])", 1280, 720, 60, false, true},
    {"Window not an object", R"([{"Window":[800,600]}])", 1280, 720, 60, false, true},
    {"parse error (trailing comma)", R"([{"Window":{"Width":800,}}])", 1280, 720, 60, false, true},
    {"key case matters", R"([{"Window":{"width":800,"Height":600,"MAX FPS":30}}])", 1280, 600, 30, false,
     true},
    {"an empty file", "", 1280, 720, 60, false, true},
    {"one pixel is too small for the menus", R"([{"Window":{"Width":1,"Height":1,"MAX FPS":60}}])", 1280, 720,
     60, false, true},
    {"a pixel narrower than the menus", R"([{"Window":{"Width":639,"Height":720,"MAX FPS":60}}])", 1280, 720,
     60, false, true},
    {"a pixel lower than the menus", R"([{"Window":{"Width":1280,"Height":359,"MAX FPS":60}}])", 1280, 720,
     60, false, true},
    {"the least the menus need", R"([{"Window":{"Width":640,"Height":360,"MAX FPS":60}}])", 640, 360, 60,
     false, false},
    {"too small and too slow, on one line", R"([{"Window":{"Width":1,"Height":1,"MAX FPS":1}}])", 1280, 720,
     60, false, true},
};
} // namespace

TEST(GameEngineConfig, TextGivesSettingsOrDefaultsWithOneWarning)
{
    for (const ConfigCase& c : configCases)
    {
        std::string warning;
        EngineConfig config = ParseEngineConfig(c.text, warning);
        EXPECT_EQ(config.width, c.width) << c.name;
        EXPECT_EQ(config.height, c.height) << c.name;
        EXPECT_EQ(config.maxFps, c.maxFps) << c.name;
        EXPECT_EQ(config.fullscreen, c.fullscreen) << c.name;
        // Checked both ways, so an unexpected warning fails just as a missing one does.
        EXPECT_EQ(!warning.empty(), c.warns) << c.name << ": " << warning;
        // Even the case with both a size and a frame-rate problem must give a single line.
        EXPECT_EQ(warning.find('\n'), std::string::npos) << c.name;
    }
}

// Below 20 FPS the fixed step outgrows the frame cap and game time crawls (at 1 FPS a splash logo stays
// up for minutes); past 1000 the loop only spins. Either falls back to 60 with one warning naming the
// file and the value.
TEST(GameEngineConfig, FrameRateOutsideTheUsableRangeFallsBackTo60)
{
    const struct
    {
        // long long so that 5000000000, which does not fit an int, can be written into the JSON
        // unchanged.
        long long fps;
        int want;
    } cases[] = {{0, 60},    {1, 60},    {19, 60},  {20, 20},          {1000, 1000},
                 {1001, 60}, {5000, 60}, {-30, 60}, {5000000000LL, 60}};
    for (const auto& c : cases)
    {
        const std::string value = std::to_string(c.fps);
        std::string warning;
        EngineConfig config =
            ParseEngineConfig(R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":)" + value + "}}]", warning);
        EXPECT_EQ(config.maxFps, c.want) << value;
        EXPECT_EQ(config.width, 1280) << value;
        // 20 and 1000 are accepted bounds with no warning; 19 and 1001 are refused.
        if (c.want == c.fps)
        {
            EXPECT_EQ(warning, "") << value;
            continue;
        }
        // rfind from position 0 is a prefix check: the warning must start with the file name.
        EXPECT_EQ(warning.rfind("config.json: ", 0), 0u) << value << ": " << warning;
        // The rejected number appears as written after the quoted key, for example "MAX FPS"
        // 5000000000 followed by a space.
        EXPECT_NE(warning.find("\"MAX FPS\" " + value + " "), std::string::npos) << warning;
        EXPECT_NE(warning.find("using 60"), std::string::npos) << warning;
        EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
    }
}

TEST(GameEngineConfig, EngineReadsTheFileAndSetsTheFixedStep)
{
    TestSupport::TempResources resources;
    resources.Write("Data/config.json",
                    R"([{"Window":{"Width":800,"Height":600,"MAX FPS":50,"Fullscreen":true}}])");
    // The file is written before GetInstance so the engine reads these settings, and fixedStep
    // comes out as 1 / 50 = 0.02.
    GameEngine* engine = GameEngine::GetInstance();
    EXPECT_EQ(engine->width, 800);
    EXPECT_EQ(engine->height, 600);
    EXPECT_EQ(engine->maxFps, 50);
    EXPECT_TRUE(engine->fullscreen);
    EXPECT_DOUBLE_EQ(engine->fixedStep, 1.0 / 50);
}

TEST(GameEngineConfig, MissingFileStillGivesAPositiveStep)
{
    TestSupport::TempResources resources;
    GameEngine* engine = GameEngine::GetInstance();
    // With no file the defaults apply, and fixedStep is 1 / 60, still above zero.
    EXPECT_EQ(engine->maxFps, 60);
    EXPECT_DOUBLE_EQ(engine->fixedStep, 1.0 / 60);
}

namespace
{
// Wraps inner in depth pairs of brackets, for example Nested(2, "x") gives "[[x]]".
std::string Nested(int depth, const std::string& inner = "")
{
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// A sound Window object without the enclosing array; the cases add the brackets themselves.
const std::string kWindow = R"({"Window":{"Width":800,"Height":600,"MAX FPS":30}})";

// width 1280 marks a case that must fall back with a warning, and 800 one whose settings must be
// read without a warning.
struct HostileConfig
{
    const char* name;
    std::string text;
    int width;
};
} // namespace

TEST(GameEngineConfig, HostileTextFallsBackWithOneWarningNamingTheFile)
{
    // The first two texts are unbalanced '[' runs and must be refused. The third puts a balanced
    // 30000-deep array in a Deep member beside Window, so Window is still read. The last is padded
    // with kMaxConfigBytes - kWindow.size() - 2 spaces after the 1 + kWindow.size() + 1 bytes of
    // JSON, making exactly kMaxConfigBytes bytes.
    const HostileConfig cases[] = {
        {"a million open brackets", std::string(1000000, '['), 1280},
        {"deep nesting just under the size cap", std::string(kMaxConfigBytes - 10, '['), 1280},
        {"deep but balanced member is ignored",
         "[" + kWindow.substr(0, kWindow.size() - 1) + ",\"Deep\":" + Nested(30000) + "}]", 800},
        {"exactly at the cap", "[" + kWindow + "]" + std::string(kMaxConfigBytes - kWindow.size() - 2, ' '),
         800},
    };
    for (const HostileConfig& c : cases)
    {
        std::string warning;
        EngineConfig config = ParseEngineConfig(c.text, warning);
        EXPECT_EQ(config.width, c.width) << c.name;
        // The frame rate follows the same split: 30 from the text, or the default 60.
        EXPECT_EQ(config.maxFps, c.width == 800 ? 30 : 60) << c.name;
        if (c.width == 1280)
        {
            EXPECT_NE(warning.find("config.json"), std::string::npos) << c.name << ": " << warning;
            EXPECT_EQ(warning.find('\n'), std::string::npos) << c.name;
        }
        else
        {
            EXPECT_EQ(warning, "") << c.name;
        }
    }
}

TEST(GameEngineConfig, OversizedFileIsRefusedAndTheEngineStillRuns)
{
    TestSupport::TempResources resources;
    // 2,000,000 bytes is over the size cap, yet the engine still starts with the defaults and a
    // fixedStep of 1 / 60.
    resources.Write("Data/config.json", std::string(2000000, '['));
    GameEngine* engine = GameEngine::GetInstance();
    EXPECT_EQ(engine->width, 1280);
    EXPECT_EQ(engine->maxFps, 60);
    EXPECT_DOUBLE_EQ(engine->fixedStep, 1.0 / 60);
}

namespace
{
struct UnreadConfig
{
    const char* name;
    // Prepares Data/config.json at the given path, or leaves it absent.
    std::function<void(const std::filesystem::path&)> place;
    std::string warning; // what the engine writes before its loggers exist
    std::string logged;  // a part of the one error line, when there is one
};
} // namespace

// A config.json that is not read is named for why: a missing file is not a failed read, and a file over
// the cap has its one line from the data-file reader and no second word. The defaults hold in each.
TEST(GameEngineConfig, AFileThatIsNotReadIsNamedForWhy)
{
    // One byte over the cap: 1 + kWindow.size() + 1 + (kMaxConfigBytes - kWindow.size() - 1) =
    // kMaxConfigBytes + 1 bytes of otherwise valid JSON.
    const std::string over = "[" + kWindow + "]" + std::string(kMaxConfigBytes - kWindow.size() - 1, ' ');
    // Both stderr warnings end with this suffix naming the defaults in use.
    const std::string defaults = "; using 1280 x 720 at 60 FPS\n";
    const UnreadConfig cases[] = {
        {"no file", [](const std::filesystem::path&) {},
         "Tidewell: config.json: there is no such file" + defaults, ""},
        // /proc/self/mem is a regular file whose first read fails.
        {"a read that fails",
         [](const std::filesystem::path& path) { std::filesystem::create_symlink("/proc/self/mem", path); },
         "Tidewell: config.json: it cannot be read (Input/output error)" + defaults, ""},
        {"one byte over the cap, otherwise sound",
         [&](const std::filesystem::path& path) { std::ofstream(path) << over; }, "",
         "is not read: it has 65537 bytes, over the 64 KB"},
    };
    for (const UnreadConfig& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::TempResources resources;
        // Data is created even in the no-file case, so config.json is the only thing missing.
        std::filesystem::create_directories(resources.Resources() / "Data");
        c.place(resources.Resources() / "Data/config.json");
        CoreTest::SingletonSweep sweep;
        CoreTest::LogCapture log;
        // Capture covers only the GetInstance call, so the comparison sees just what building the
        // engine wrote.
        testing::internal::CaptureStderr();
        const GameEngine* engine = GameEngine::GetInstance();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
        EXPECT_EQ(engine->width, 1280);
        EXPECT_EQ(engine->maxFps, 60);
        std::vector<std::string> lines = log.Complaints();
        // Only complaints naming config.json are counted, so other start-up log lines do not
        // change the count.
        std::erase_if(lines,
                      [](const std::string& line) { return line.find("config.json") == std::string::npos; });
        // The missing and unreadable cases warn only on stderr and log nothing, while the
        // oversized case logs one line and writes nothing to stderr.
        ASSERT_EQ(lines.size(), c.logged.empty() ? 0u : 1u) << log.Text();
        if (!c.logged.empty())
        {
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        }
    }
}

namespace
{
struct GrowingConfig
{
    const char* name;
    std::size_t grown; // spaces added after the open has taken the file's size
    int width;
};
} // namespace

// config.json's limit holds however the file gets past it: one that grows past 64 KB while it is read is
// refused with one line naming it and the limit, and the defaults hold, rather than its first 64 KB being
// read as the settings.
TEST(GameEngineConfig, AConfigThatGrowsPastItsLimitWhileReadIsRefusedWithOneLine)
{
    const std::string text = R"([{"Window":{"Width":800,"Height":600,"MAX FPS":30}}])";
    // Growing by kMaxConfigBytes spaces takes the file past the limit; growing by kMaxConfigBytes
    // - text.size() brings it to exactly the limit, which is still read.
    const GrowingConfig cases[] = {
        {"grows past the limit", kMaxConfigBytes, 1280},
        {"grows to the limit", kMaxConfigBytes - text.size(), 800},
    };
    for (const GrowingConfig& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::TempResources resources;
        resources.Write("Data/config.json", text);
        // The same relative path is given to AfterLook, used for the append and quoted in the
        // expected message.
        const std::string path = "../Resources/Data/config.json";
        // The callback appends c.grown spaces when the engine opens this path, before the contents
        // are read.
        const TestSupport::AfterLook growth(
            path, TestSupport::AfterLook::Look::OpenFile,
            [&] { std::ofstream(path, std::ios::app) << std::string(c.grown, ' '); });
        CoreTest::SingletonSweep sweep;
        CoreTest::LogCapture log;
        const GameEngine* engine = GameEngine::GetInstance();
        EXPECT_EQ(engine->width, c.width);
        std::vector<std::string> lines = log.Complaints();
        std::erase_if(lines,
                      [](const std::string& line) { return line.find("config.json") == std::string::npos; });
        if (c.width == 800)
        {
            EXPECT_TRUE(lines.empty()) << log.Text();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << log.Text();
        // This message says "more than" the limit rather than giving a byte count as the
        // fixed-size case does.
        EXPECT_NE(lines[0].find("\"" + path + "\" is not read: it has more than the 64 KB"),
                  std::string::npos)
            << lines[0];
    }
}

namespace
{
struct DisplayCase
{
    const char* name;
    int width, height;
    int wantWidth, wantHeight;
    bool warns;
};
} // namespace

// The configured window must fit the display; one that does not takes the default size with one warning
// naming the file, the size and the display.
TEST(GameEngineConfig, WindowLargerThanTheDisplayFallsBackToTheDefault)
{
    // The display is 1600 x 1000 in every case: the window may equal it in both dimensions, and
    // one pixel over in either is refused.
    const DisplayCase cases[] = {
        {"fits", 1280, 720, 1280, 720, false},
        {"the whole display", 1600, 1000, 1600, 1000, false},
        {"100,000 wide", 100000, 720, 1280, 720, true},
        {"a pixel too wide", 1601, 900, 1280, 720, true},
        {"a pixel too high", 800, 1001, 1280, 720, true},
    };
    for (const DisplayCase& c : cases)
    {
        int width = c.width;
        int height = c.height;
        // Seeded with text so the test shows that FitWindowToDisplay clears the warning when the
        // window fits.
        std::string warning = "left over";
        FitWindowToDisplay(width, height, 1600, 1000, warning);
        EXPECT_EQ(width, c.wantWidth) << c.name;
        EXPECT_EQ(height, c.wantHeight) << c.name;
        if (c.warns)
        {
            EXPECT_NE(warning.find("config.json"), std::string::npos) << c.name << ": " << warning;
            EXPECT_NE(warning.find(std::to_string(c.width) + " x " + std::to_string(c.height)),
                      std::string::npos)
                << warning;
            EXPECT_NE(warning.find("1600 x 1000"), std::string::npos) << warning;
        }
        else
        {
            EXPECT_EQ(warning, "") << c.name;
        }
    }
}

// A window that does not fit falls back to 1280 x 720 where that fits, else to the largest 16:9 size the
// display holds (whole 16 x 9 blocks), but never below the 640 x 360 the menus need.
TEST(GameEngineConfig, FallbackOnASmallDisplayIsTheLargest16By9ThatFits)
{
    const struct
    {
        int displayWidth, displayHeight;
        int wantWidth, wantHeight;
    } cases[] = {
        {1920, 1080, 1280, 720}, {1280, 720, 1280, 720}, {1366, 768, 1280, 720}, {1024, 768, 1024, 576},
        {1279, 1000, 1264, 711}, {1280, 719, 1264, 711}, {800, 600, 800, 450},   {1024, 400, 704, 396},
        {640, 360, 640, 360},    {639, 359, 640, 360},   {320, 200, 640, 360},   {0, 0, 640, 360},
    };
    for (const auto& c : cases)
    {
        const std::string display = std::to_string(c.displayWidth) + " x " + std::to_string(c.displayHeight);
        int width = 0;
        int height = 0;
        // Takes 1280 x 720 when the display holds it; otherwise it takes whole 16 x 9 blocks. For
        // 1024 x 400 that is min(1024 / 16, 400 / 9) = min(64, 44) = 44 blocks, so 704 x 396; for
        // 1279 x 1000 it is 79 blocks, 1264 x 711. Below 640 x 360 it returns 640 x 360, even for
        // a 0 x 0 display.
        FallbackWindowSize(c.displayWidth, c.displayHeight, width, height);
        EXPECT_EQ(width, c.wantWidth) << display;
        EXPECT_EQ(height, c.wantHeight) << display;
        // Every result is exactly 16:9: width times 9 equals height times 16.
        EXPECT_EQ(width * 9, height * 16) << display;

        // The configured window is too large for every display here: it takes that size, and the
        // warning names it.
        width = 100000;
        height = 720;
        std::string warning;
        FitWindowToDisplay(width, height, c.displayWidth, c.displayHeight, warning);
        EXPECT_EQ(width, c.wantWidth) << display;
        EXPECT_EQ(height, c.wantHeight) << display;
        // The warning names the display and the size chosen, for example "1024 x 400 display;
        // using 704 x 396".
        EXPECT_NE(warning.find(display + " display; using " + std::to_string(c.wantWidth) + " x " +
                               std::to_string(c.wantHeight)),
                  std::string::npos)
            << warning;
    }
}
