// The end scene as a timeline: entered from the level runner's main game state (at the menu level, as
// the end-game sequence leaves it), driven frame by frame with the fake clock until it hands back.
#include "game/states/ZelEndScene.h"
#include "LevelRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/SpriteAnim.h"
#include "platform/VirtualKeys.h"
#include <functional>
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr const char* kMusic = "GameBGM";
constexpr double kSlack = 0.1;
constexpr int kEyes = -1; // the eyes page in the list of pages shown

// One page as it was shown: the credits row (or kEyes) and when it appeared and went.
struct Shown
{
    int row;
    double from;
    double to = -1.0;
};

class EndSceneRun : public StatesTest::LevelRun
{
protected:
    EndSceneRun() { Enter(); }

    void Enter()
    {
        GameStateManager::GetInstance()->ChangeState(ZelEndScene::GetInstance());
        scene = ZelEndScene::GetInstance();
        shown.clear();
        startedAt = gameTime;
    }

    // What is on screen: the credits row, kEyes, or nothing (-2).
    int OnScreen() const
    {
        const GameObject* credits = scene->show.slides[ZelEndScene::kCreditsPage];
        if (credits->active)
        {
            return credits->GetComponent<SpriteAnim>()->currentVariant;
        }
        return scene->show.slides[ZelEndScene::kEyesPage]->active ? kEyes : -2;
    }

    // Frames until the main game state is current again (or two minutes of game time); before each frame
    // pressEsc(seconds since the page on screen appeared) says whether Esc goes down.
    void RunToGame(const std::function<bool(double)>& pressEsc = nullptr)
    {
        int was = OnScreen();
        shown.push_back({was, 0.0});
        while (!InGame() && gameTime - startedAt < 120.0)
        {
            const bool esc = pressEsc && !shown.empty() && pressEsc(gameTime - startedAt - shown.back().from);
            Key(Vk::Escape, esc);
            const double before = gameTime - startedAt;
            Frame(kFrameMs);
            Key(Vk::Escape, false);
            const int now = OnScreen();
            if (now != was)
            {
                shown.back().to = gameTime - startedAt;
                if (now != -2)
                {
                    shown.push_back({now, before});
                }
            }
            was = now;
        }
        gameAt = gameTime - startedAt;
    }

    std::vector<int> Rows() const
    {
        std::vector<int> rows;
        for (const Shown& page : shown)
        {
            rows.push_back(page.row);
        }
        return rows;
    }

    std::vector<double> Since(const std::vector<double>& times) const
    {
        std::vector<double> after;
        for (double t : times)
        {
            if (t > startedAt)
            {
                after.push_back(t - startedAt);
            }
        }
        return after;
    }

    ZelEndScene* scene = nullptr;
    double startedAt = 0.0;
    std::vector<Shown> shown;
    double gameAt = -1.0;
};

const std::vector<int> kAllPages = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, kEyes};
} // namespace

TEST_F(EndSceneRun, TenCreditPagesOfASecondEachThenTheEyesThenTheMenuLevelWithTheMusicStoppedOnTheWay)
{
    RunToGame();
    ASSERT_EQ(Rows(), kAllPages);
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
    {
        // One second in, one held, one out.
        EXPECT_NEAR(shown[i].to - shown[i].from, 3.0, kSlack) << "credits row " << shown[i].row;
    }
    EXPECT_NEAR(shown.back().from, 30.0, kSlack * 10);
    EXPECT_NEAR(shown.back().to - shown.back().from, 1.0 + 4.0 + 1.0, kSlack);
    EXPECT_NEAR(gameAt, shown.back().to + 0.5, 0.05);

    // The music once with the scene, stopped when the eyes are gone, and the menu level's own loop after.
    const std::vector<double> musicPlays = Since(PlaysOf(kMusic));
    ASSERT_EQ(musicPlays.size(), 2u);
    EXPECT_NEAR(musicPlays[0], 0.02, 0.001);
    EXPECT_NEAR(musicPlays[1], gameAt, 0.001);
    const std::vector<double> musicStops = Since(StopsOf(kMusic));
    ASSERT_EQ(musicStops.size(), 1u);
    EXPECT_NEAR(musicStops[0], shown.back().to, 0.001);

    EXPECT_EQ(game->level, 0);
    EXPECT_EQ(game->menuScreen, 0);
    EXPECT_TRUE(game->menuBackground->active) << "the menu level shows its menu";
    EXPECT_FALSE(scene->show.slides[0]->active);
    EXPECT_FALSE(scene->show.slides[1]->active);
    EXPECT_EQ(FadeSystem::GetInstance()->currentOverlay, 0);
}

TEST_F(EndSceneRun, EachEscCutsOneCreditPageSoTenPressesAreNeededToReachTheEyes)
{
    int presses = 0;
    RunToGame(
        [&](double shownFor)
        {
            // Once per page, the eyes page included, 0.3 s after it appeared.
            const bool press = shownFor >= 0.3 && static_cast<int>(shown.size()) > presses;
            presses += press ? 1 : 0;
            return press;
        });
    ASSERT_EQ(Rows(), kAllPages);
    EXPECT_EQ(presses, 11);
    for (const Shown& page : shown)
    {
        EXPECT_NEAR(page.to - page.from, 0.6, kSlack) << "row " << page.row;
    }
}

TEST_F(EndSceneRun, EnteringAgainShowsTheCreditsFromTheFirstPageWithTheirOwnHold)
{
    // Three pages cut, the fourth on screen, then back to the game and in again.
    RunToGame(
        [&](double shownFor)
        {
            if (shown.size() == 4 && shownFor > 1.5)
            {
                EnterLevel(0);
            }
            return shown.size() < 4 && shownFor >= 0.2;
        });
    ASSERT_EQ(Rows(), (std::vector<int>{9, 8, 7, 6}));
    ASSERT_TRUE(InputSystem::GetInstance()->cursorObject->active) << "the menu level shows the cursor";
    Enter();
    EXPECT_FALSE(InputSystem::GetInstance()->cursorObject->active);
    EXPECT_EQ(OnScreen(), 9);
    EXPECT_EQ(scene->creditsLeft, 9);
    RunToGame();
    ASSERT_EQ(Rows(), kAllPages);
    EXPECT_NEAR(shown[0].to - shown[0].from, 3.0, kSlack);
}

// Played once: when the sound is over before the credits are, they roll on in silence.
TEST_F(EndSceneRun, TheMusicPlaysOnce)
{
    ASSERT_FALSE(AudioEngine::GetInstance()->Device().IsSilent()) << "no output device to play on";
    Frame(kFrameMs);
    EXPECT_EQ(Since(PlaysOf(kMusic)).size(), 1u);
    EXPECT_EQ(WatchVoice(kMusic, 10.0), VoiceFate::Ended);
}
