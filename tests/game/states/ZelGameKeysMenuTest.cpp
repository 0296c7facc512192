// The menu of level 0, clicked with the mouse as the window reports it: Start loads level 1, How to
// play and Credits open the menu's tablet first, the credits page through their rows with the two
// mouse buttons and give way to the buttons past either end, Quit asks before it ends the program.
#include "GameKeysRun.h"
#include "engine/core/GameEngine.h"
#include "engine/core/InputSystem.h"
#include "game/ui/ZelStateUI.h"

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Where the menu's buttons sit (pixels from the window centre, y up).
constexpr float kMenuX = 225.0f;
constexpr float kStartY = 175.0f;
constexpr float kHowToPlayY = 100.0f;
constexpr float kCreditsY = 25.0f;
constexpr float kQuitY = -50.0f;
constexpr float kHomeY = -203.0f;
// A point over no button, for clicks that page the credits.
constexpr float kEmptyX = -500.0f;
constexpr float kEmptyY = 300.0f;

class MenuLevelRun : public StatesTest::GameKeysRun
{
protected:
    void SetUp() override { Frames(kSettleFrames); }

    bool ButtonsShown() const
    {
        for (int i = ZelGameLogic::StartButton; i <= ZelGameLogic::QuitButton; ++i)
        {
            if (!game->menuButtons[i]->active)
            {
                return false;
            }
        }
        return game->menuBackground->active;
    }
    SpriteAnim* CreditsSheet() const { return game->creditsPage->GetComponent<SpriteAnim>(); }
    // Clicks the button, then waits for the tablet and the page behind it.
    void OpenPage(float buttonY, GameObject* page)
    {
        Click(kMenuX, buttonY);
        EXPECT_FALSE(ButtonsShown());
        ASSERT_LT(FramesUntil([&] { return page->active; }, kAnimationLimit), kAnimationLimit);
        ASSERT_TRUE(game->IsMenuTabletOpened());
        Frames(1);
    }
};

TEST_F(MenuLevelRun, StartLoadsLevelOneWithTheStateBar)
{
    ASSERT_TRUE(ButtonsShown());
    Click(kMenuX, kStartY);
    Frames(1); // the Start screen takes over in the frame after the click
    EXPECT_EQ(game->level, 1);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(FadeIdle()) << "the loading picture fades in";
    ASSERT_LT(UntilLevelEntered(1), 400);
    EXPECT_FALSE(InputSystem::GetInstance()->cursorObject->active);
    EXPECT_TRUE(ZelUIManager::GetInstance()->stateUI->objects[ZelStateUI::SolidIcon]->active);
}

TEST_F(MenuLevelRun, HowToPlayShowsThePageBehindTheTabletAndHomeReturnsToTheButtons)
{
    OpenPage(kHowToPlayY, game->howToPlayPage);
    EXPECT_EQ(game->menuScreen, ZelGameLogic::HowToPlayScreen);
    EXPECT_TRUE(game->menuButtons[ZelGameLogic::HomeButton]->active);
    Click(0.0f, kHomeY);
    Frames(1);
    EXPECT_EQ(game->menuScreen, ZelGameLogic::ButtonsScreen);
    EXPECT_FALSE(game->howToPlayPage->active);
    EXPECT_FALSE(game->menuTablet->active);
    EXPECT_FALSE(game->menuButtons[ZelGameLogic::HomeButton]->active);
    EXPECT_TRUE(ButtonsShown());
}

struct PagingCase
{
    const char* name;
    // The clicks in order: 'L' left, 'R' right.
    const char* clicks;
    // The row shown, or -1 when the buttons are back.
    int row;
};

class CreditsPaging : public MenuLevelRun, public ::testing::WithParamInterface<PagingCase>
{
};

// The pages read top row first (the highest variant): left turns on, right back, past either end the
// buttons come back.
TEST_P(CreditsPaging, TheMouseButtonsTurnThePagesInReadingOrderAndPastEitherEndBackToTheButtons)
{
    OpenPage(kCreditsY, game->creditsPage);
    EXPECT_EQ(CreditsSheet()->currentVariant, 9);
    EXPECT_EQ(game->creditsPageIndex, 9);
    EXPECT_TRUE(game->creditsHints->active);
    for (const char* c = GetParam().clicks; *c != '\0'; ++c)
    {
        Click(kEmptyX, kEmptyY, *c == 'L' ? Vk::LButton : Vk::RButton);
    }
    Frames(1);
    if (GetParam().row < 0)
    {
        EXPECT_EQ(game->menuScreen, ZelGameLogic::ButtonsScreen);
        EXPECT_FALSE(game->creditsPage->active);
        EXPECT_FALSE(game->creditsHints->active);
        EXPECT_TRUE(ButtonsShown());
        return;
    }
    EXPECT_TRUE(game->creditsPage->active);
    EXPECT_EQ(CreditsSheet()->currentVariant, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, CreditsPaging,
    ::testing::Values(PagingCase{"LeftOnce", "L", 8}, PagingCase{"LeftToTheLastPage", "LLLLLLLLL", 0},
                      PagingCase{"LeftPastTheLastPage", "LLLLLLLLLL", -1},
                      PagingCase{"LeftTwiceRightOnce", "LLR", 8},
                      PagingCase{"BackFromTheLastPageToTheFirst", "LLLLLLLLLRRRRRRRRR", 9},
                      PagingCase{"RightOnTheFirstPage", "R", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuLevelRun, CreditsAgainStartFromTheTopRow)
{
    OpenPage(kCreditsY, game->creditsPage);
    Click(kEmptyX, kEmptyY);
    Click(kEmptyX, kEmptyY, Vk::RButton);
    Click(kEmptyX, kEmptyY, Vk::RButton);
    ASSERT_TRUE(ButtonsShown());
    OpenPage(kCreditsY, game->creditsPage);
    EXPECT_EQ(CreditsSheet()->currentVariant, 9);
    EXPECT_EQ(game->creditsPageIndex, 9);
}

// Clicked where the Credits button sits: the click past the last page closes the credits and opens
// nothing, not even the button under the cursor.
TEST_F(MenuLevelRun, TheClickThatClosesTheCreditsOpensNothing)
{
    OpenPage(kCreditsY, game->creditsPage);
    for (int page = 1; page < ZelGameLogic::kCreditsPages; ++page)
    {
        Click(kMenuX, kCreditsY);
        ASSERT_TRUE(game->creditsPage->active);
    }
    Click(kMenuX, kCreditsY);
    Frames(kAnimationLimit);
    EXPECT_EQ(game->menuScreen, ZelGameLogic::ButtonsScreen);
    EXPECT_FALSE(game->creditsPage->active);
    EXPECT_FALSE(game->menuTablet->active);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(MenuLevelRun, QuitAsksFirstAndTheMenuWaitsForTheAnswer)
{
    Click(kMenuX, kQuitY);
    ASSERT_TRUE(tablet->confirmPanel->active);
    EXPECT_TRUE(tablet->buttons[ZelPauseMenu::YesButton]->active);
    EXPECT_FALSE(game->menuButtons[ZelGameLogic::QuitButton]->clicked);
    // The menu's buttons stand still under the question.
    Click(kMenuX, kStartY);
    EXPECT_EQ(game->level, 0);
    EXPECT_TRUE(FadeIdle());
    // No returns to the menu; asked again, Yes ends the program.
    ClickTablet(ZelPauseMenu::NoButton);
    EXPECT_FALSE(tablet->confirmPanel->active);
    EXPECT_TRUE(engine->running);
    EXPECT_TRUE(ButtonsShown());
    Click(kMenuX, kQuitY);
    ClickTablet(ZelPauseMenu::YesButton);
    EXPECT_FALSE(engine->running);
}

TEST_F(MenuLevelRun, HoverAndClickSoundsOfTheButtons)
{
    MoveMouse(kMenuX, kHowToPlayY);
    Frames(5);
    EXPECT_EQ(PlaysOf("MenuHover").size(), 1u) << "once per hover";
    MoveMouse(kMenuX, kCreditsY);
    Frames(5);
    EXPECT_EQ(PlaysOf("MenuHover").size(), 2u);
    EXPECT_TRUE(PlaysOf("MenuClick").empty());
    MouseButton(Vk::LButton, true);
    Frames(1);
    EXPECT_EQ(PlaysOf("MenuClick").size(), 1u);
}

// The menu level is playable: a gas that rises to its ceiling and turns back into the Solid falls to its
// death, here with a page of the menu opened during the fall. The death message takes the screen alone;
// its Home closes the tablet and leads back to the menu's buttons (the pause page never shows over the
// menu level), and the player comes back.
struct DeathUnderMenuCase
{
    const char* name;
    float buttonY;
};

class DeathUnderMenu : public MenuLevelRun, public ::testing::WithParamInterface<DeathUnderMenuCase>
{
protected:
    bool MenuShown() const
    {
        for (const Button* button : game->menuButtons)
        {
            if (button->active)
            {
                return true;
            }
        }
        return game->menuBackground->active || game->menuTablet->active || game->howToPlayPage->active ||
               game->creditsPage->active;
    }
    // Anything of the tablet's pause page: its header or one of its four buttons.
    bool PausePageShown() const
    {
        if (tablet->pausedHeader->active)
        {
            return true;
        }
        for (int index : {ZelPauseMenu::ResumeButton, ZelPauseMenu::RestartButton, ZelPauseMenu::HelpButton,
                          ZelPauseMenu::QuitButton})
        {
            if (tablet->buttons[index]->active)
            {
                return true;
            }
        }
        return false;
    }
    // The tablet is up with anything of the menu's own beside it (its Quit question included), the
    // menu's buttons show together with one of its pages, or the pause page shows in the menu level.
    bool TwoMenus() const
    {
        const bool tabletUp = tablet->openAnim->active || tablet->closeAnim->active;
        const bool foreignQuestion =
            tablet->confirmPanel->active && tablet->page != ZelPauseMenu::ConfirmPage;
        const bool buttons =
            game->menuButtons[ZelGameLogic::StartButton]->active || game->menuBackground->active;
        const bool page =
            game->menuTablet->active || game->howToPlayPage->active || game->creditsPage->active;
        return (tabletUp && (MenuShown() || foreignQuestion)) || (buttons && page) || PausePageShown();
    }
    // Frames until done(), counting those that showed two menus.
    template <typename Done> void WatchUntil(Done done, int limit)
    {
        FramesUntil(
            [&]
            {
                twoMenuFrames += TwoMenus() ? 1 : 0;
                return done();
            },
            limit);
    }
    void WatchFrames(int count)
    {
        WatchUntil([] { return false; }, count);
    }

    // Gas up to the ceiling, back to the Solid and the menu's button clicked during the fall, until the
    // death message is open.
    void DieUnderThePage()
    {
        Press('D');
        Frames(150);
        Press('A');
        Click(kMenuX, GetParam().buttonY); // within 0.4 s of turning back into the Solid
        WatchUntil([&] { return player->lifeState == LifeState::Dead; }, 300);
        ASSERT_EQ(player->lifeState, LifeState::Dead) << "no fall death in the menu level";
        WatchUntil([&] { return TabletOpen(); }, kAnimationLimit + 100);
        ASSERT_TRUE(TabletOpen());
        ASSERT_EQ(tablet->page, ZelPauseMenu::DeathPage);
        WatchFrames(2);
    }
    // Press and release over the death message's Home, a frame each, watching every frame.
    void ClickHome()
    {
        MoveMouse(0.0f, kHomeY);
        WatchFrames(1);
        MouseButton(Vk::LButton, true);
        WatchFrames(1);
        MouseButton(Vk::LButton, false);
        WatchFrames(1);
    }

    int twoMenuFrames = 0;
};

TEST_P(DeathUnderMenu, TheDeathMessagesHomeLeadsBackToTheMenusButtons)
{
    DieUnderThePage();
    ClickHome();
    EXPECT_TRUE(tablet->closeAnim->active) << "Home left the tablet open";
    WatchUntil([&] { return player->lifeState == LifeState::Alive && TabletClosed(); }, 300);
    EXPECT_TRUE(TabletClosed());
    EXPECT_EQ(player->lifeState, LifeState::Alive);
    WatchFrames(kAnimationLimit);
    EXPECT_EQ(game->menuScreen, ZelGameLogic::ButtonsScreen);
    EXPECT_TRUE(ButtonsShown()) << "the menu's buttons come back once the tablet has gone";
    EXPECT_FALSE(tablet->confirmPanel->active);
    EXPECT_EQ(twoMenuFrames, 0) << "frames with two menus (or the pause page) on screen";
}

TEST_P(DeathUnderMenu, AKeyAfterTheDeathStillBringsThePlayerBackUnderOneMenu)
{
    DieUnderThePage();
    Press('X');
    WatchUntil([&] { return player->lifeState == LifeState::Alive && TabletClosed(); }, 300);
    EXPECT_TRUE(TabletClosed());
    EXPECT_EQ(player->lifeState, LifeState::Alive);
    WatchFrames(kAnimationLimit);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(twoMenuFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, DeathUnderMenu,
                         ::testing::Values(DeathUnderMenuCase{"HowToPlay", kHowToPlayY},
                                           DeathUnderMenuCase{"Credits", kCreditsY},
                                           DeathUnderMenuCase{"Quit", kQuitY}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
