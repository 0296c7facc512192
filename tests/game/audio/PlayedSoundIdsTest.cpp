// The ids the game plays are all in the shipped "SoundDatabase.txt": those heard while the scenes run
// (the level play-throughs check theirs), and those quoted in the game's code where it plays or stops one.
#include "../states/LevelRun.h"
#include "game/states/ZelCutScene.h"
#include "game/states/ZelEndScene.h"
#include "game/states/ZelMainMenu.h"
#include "game/states/ZelSplashScreen.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace KestrelEngine;

namespace
{
// Two minutes of 20 ms frames: more than any scene runs without a key.
constexpr int kSceneFrames = 6000;

std::set<std::string> ShippedIds()
{
    std::ifstream shipped(TestSupport::SourceResources() / "Data" / "Game" / "SoundDatabase.txt");
    std::set<std::string> ids;
    std::string id;
    std::string file;
    std::string volume;
    while (shipped >> id >> file >> volume)
    {
        ids.insert(id);
    }
    return ids;
}

class ScenesPlayed : public StatesTest::LevelRun
{
protected:
    // Enters the state and runs frames until the game state is current again, or the limit.
    int RunFrom(GameState* scene, const GameState* until)
    {
        GameStateManager::GetInstance()->ChangeState(scene);
        return FramesUntilState(until, kSceneFrames);
    }
};
} // namespace

TEST_F(ScenesPlayed, SplashTitleCutSceneAndEndSceneOnlyPlayShippedIds)
{
    ASSERT_LT(RunFrom(ZelSplashScreen::GetInstance(), ZelMainMenu::GetInstance()), kSceneFrames);
    Key('A', true); // held until the title screen's fade hands over to the game
    const int toGame = FramesUntilState(game, kSceneFrames);
    Key('A', false);
    ASSERT_LT(toGame, kSceneFrames) << "the title screen starts the game";
    game->level = kTestLevel;
    ASSERT_LT(RunFrom(ZelCutScene::GetInstance(), game), kSceneFrames);
    ASSERT_LT(RunFrom(ZelEndScene::GetInstance(), game), kSceneFrames);
    for (const char* id : {"LogoSwoosh", "MenuBGMnew", "Bubbling", "GameBGM"})
    {
        EXPECT_EQ(playedIds.count(id), 1u) << id << " was heard";
    }
    EXPECT_EQ(PlayedButNotShipped(), std::vector<std::string>{}) << "played, but not in the shipped database";
}

// A quoted id handed to the sound manager, to a file's own play helper, or kept as a file's music.
TEST(QuotedSoundIds, EveryIdTheGameCodeQuotesIsShipped)
{
    const std::regex quoted(
        R"re((?:(?:ZelSoundManager::GetInstance\(\)->|Sounds\(\)\.|sounds->)(?:Play|Stop))re"
        R"re(|\bPlayOnce|\bPlaySound|\bSound)\("(\w+)"|\bkMusic = "(\w+)")re");
    const std::set<std::string> shipped = ShippedIds();
    ASSERT_FALSE(shipped.empty());
    const std::filesystem::path code = TestSupport::SourceResources().parent_path() / "game";
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(code))
    {
        if (entry.path().extension() != ".cpp")
        {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), quoted), end; it != end; ++it)
        {
            const std::string id = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            ++found;
            EXPECT_EQ(shipped.count(id), 1u) << id << " in " << entry.path().filename().string();
        }
    }
    EXPECT_GT(found, 30) << "the pattern still finds the game's sounds";
}
