// Every play level is finished by its recorded play-through, replayed through the level runner.
#include "Playthrough.h"
#include "engine/core/CoreTestSupport.h"
#include "game/states/LevelRun.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{
// After the last key the player may still be walking, falling or sliding to the exit.
constexpr int kMarginFrames = 250;

// The recordings are read from the source checkout rather than a build copy: the resources
// folder's parent is the checkout root.
std::filesystem::path PlaythroughFolder()
{
    return TestSupport::SourceResources().parent_path() / "tests" / "game" / "levels" / "playthroughs";
}

// Only a file name, so a parameter prints and is named by that name.
struct Recording
{
    const char* file;
};

// GoogleTest calls this to show the parameter in failure messages instead of dumping its bytes.
void PrintTo(const Recording& recording, std::ostream* out)
{
    *out << recording.file;
}

class PlaythroughReplay : public StatesTest::LevelRun, public ::testing::WithParamInterface<Recording>
{
};

TEST_P(PlaythroughReplay, ReachesTheExitAliveWithoutAnErrorOrWarning)
{
    const std::filesystem::path file = PlaythroughFolder() / GetParam().file;
    // Load puts a missing file or the first bad line into error, prefixed by the file name; the
    // assert stops before a half-read script is replayed.
    const Playthrough::Script script = Playthrough::Load(file);
    ASSERT_EQ(script.error, "");
    CoreTest::LogCapture log;
    // Each call of the lambda runs one frame of kFrameMs; Replay stops at the exit, at one death
    // more than planned, or 250 frames after the last key.
    const Playthrough::Outcome outcome = Playthrough::Replay(
        script, [this] { Frame(kFrameMs); }, kMarginFrames);
    EXPECT_TRUE(outcome.finished) << outcome.Describe();
    EXPECT_FALSE(outcome.died) << outcome.Describe();
    // Exact, so a "falls" recording that no longer dies where it should fails as well.
    EXPECT_EQ(outcome.deaths, script.deaths) << outcome.Describe();
    EXPECT_EQ(log.ComplaintText(), "");
    EXPECT_FALSE(playedIds.empty());
    // Every sound id heard during the replay must be found in the shipped database.
    EXPECT_EQ(PlayedButNotShipped(), std::vector<std::string>{}) << "played, but not in the shipped database";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlaythroughReplay,
                         ::testing::Values(Recording{"level1.txt"}, Recording{"level2.txt"},
                                           Recording{"level3.txt"}, Recording{"level4.txt"},
                                           Recording{"level5.txt"}, Recording{"level2_falls.txt"},
                                           Recording{"level5_falls.txt"}),
                         [](const auto& info)
                         {
                             // Test names are cut at the first dot, e.g. "level2_falls.txt" gives
                             // "level2_falls".
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

struct BadFile
{
    // The exact message Parse must return, including its "line n: " prefix.
    const char* text;
    const char* error;
};

class PlaythroughParse : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(PlaythroughParse, NamesTheLineAtFault)
{
    std::istringstream in(GetParam().text);
    EXPECT_EQ(Playthrough::Parse(in).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, PlaythroughParse,
    ::testing::Values(BadFile{"", "no \"level <n> spawn <i>\" line"},
                      BadFile{"# only a comment\n\n", "no \"level <n> spawn <i>\" line"},
                      BadFile{"10 Right down\n", "line 1: expected \"level <n> spawn <i>\""},
                      BadFile{"level 1 spawn 0 extra\n", "line 1: expected \"level <n> spawn <i>\""},
                      BadFile{"level 1 spawn 0 deaths\n", "line 1: expected \"level <n> spawn <i>\""},
                      BadFile{"level 1 spawn 0 deaths -1\n", "line 1: expected \"level <n> spawn <i>\""},
                      BadFile{"level 1 spawn 0 deaths 2 more\n", "line 1: expected \"level <n> spawn <i>\""},
                      BadFile{"level 1 spawn 0\n5 Jump down\n", "line 2: unknown key \"Jump\""},
                      BadFile{"level 1 spawn 0\n5 Right held\n", "line 2: \"held\" is neither down nor up"},
                      BadFile{"level 1 spawn 0\n5 Right\n", "line 2: expected \"<frame> <key> down|up\""},
                      BadFile{"level 1 spawn 0\n9 A down\n# back\n8 A up\n",
                              "line 4: frame 8 goes backwards"}));

TEST(PlaythroughFile, ReadsKeysInOrderWithCommentsAndBlankLines)
{
    std::istringstream in("# header comment\nlevel 2 spawn 1 deaths 3   # second spawn point\n\n"
                          "0 Right down\n40 Space down # jump\n40 Right up\n41 Space up\n90 D down\n");
    const Playthrough::Script script = Playthrough::Parse(in);
    ASSERT_EQ(script.error, "");
    EXPECT_EQ(script.level, 2);
    EXPECT_EQ(script.spawn, 1);
    EXPECT_EQ(script.deaths, 3);
    const std::vector<std::tuple<int, int, bool>> expected = {{0, Platform::Vk::Right, true},
                                                              {40, Platform::Vk::Space, true},
                                                              {40, Platform::Vk::Right, false},
                                                              {41, Platform::Vk::Space, false},
                                                              {90, 'D', true}};
    ASSERT_EQ(script.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& [frame, key, down] = expected[i];
        EXPECT_EQ(script.events[i].frame, frame) << i;
        EXPECT_EQ(script.events[i].key, key) << i;
        EXPECT_EQ(script.events[i].down, down) << i;
    }
    // LastFrame is the frame of the last event read, not a count of events.
    EXPECT_EQ(script.LastFrame(), 90);
}
} // namespace
