// The pause tablet as a state machine, driven frame by frame with the mouse placed through the engine's
// mapping and the left button through the key table.
#include "UiRun.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include <string>
#include <vector>

using namespace KestrelEngine;
using Index = ZelPauseMenu::ButtonIndex;

namespace
{
// Fixture on the shared UI run. Its members menu, ui, engine, game and player come from UiRun, as
// do Frame, Frames, OpenFully, Click, RunUntilClosed and PlaysOf, which the tests use to count
// sounds by name.
class PauseMenuTest : public UiTest::UiRun
{
protected:
    // Which of the tablet's page objects and buttons are active, as one string: a letter per object
    // (P header, H help header, I help picture, C confirmation, D death, L clear) then one per button
    // in index order (q r e h o y n: Quit Resume rEstart Help hOme Yes No), '-' where inactive.
    std::string Shown() const
    {
        // On a fully open pause page this reads "P-----qreho--": the Paused header and five
        // buttons, with Yes and No hidden.
        std::string shown;
        const std::pair<char, GameObject*> objects[] = {
            {'P', menu->pausedHeader}, {'H', menu->howToPlayHeader}, {'I', menu->howToPlayPicture},
            {'C', menu->confirmPanel}, {'D', menu->deathMessage},    {'L', menu->clearMessage}};
        for (const auto& [letter, object] : objects)
        {
            shown += object->active ? letter : '-';
        }
        const char letters[] = "qrehoyn";
        // The letters must follow the ButtonIndex order, because button i takes letters[i].
        for (int i = 0; i < ZelPauseMenu::ButtonCount; ++i)
        {
            shown += menu->buttons[i]->active ? letters[i] : '-';
        }
        return shown;
    }
};

constexpr const char* kPausePage = "P-----qreho--";
} // namespace

// Each page is opened and closed in turn. While the tablet opens, only the backdrop is up and
// physics is halted; the page's objects appear once OpenFully has run. Toggling again hides them
// at once while the close animation plays, and physics resumes only after that animation ends.
TEST_F(PauseMenuTest, EachPageShowsItsObjectsOnceTheTabletHasOpened)
{
    const std::pair<int, const char*> cases[] = {
        {ZelPauseMenu::PausePage, kPausePage},        {ZelPauseMenu::HelpPage, "-HI-------o--"},
        {ZelPauseMenu::DeathPage, "----D-----o--"},   {ZelPauseMenu::ClearPage, "-----L----o--"},
        {ZelPauseMenu::ConfirmPage, "---C------oyn"},
    };
    for (const auto& [page, shown] : cases)
    {
        SCOPED_TRACE(page);
        ui->ToggleMenu(page);
        Frame(kFrameMs);
        EXPECT_EQ(Shown(), "-------------") << "nothing before the open animation ends";
        EXPECT_TRUE(menu->backdrop->active);
        EXPECT_TRUE(haltPhysics);
        OpenFully(page);
        EXPECT_EQ(menu->page, page);
        // Every page other than the pause page carries Home ('o') as its way back.
        EXPECT_EQ(Shown(), shown);
        ui->ToggleMenu(page);
        EXPECT_TRUE(menu->closeAnim->active);
        EXPECT_EQ(Shown(), "-------------");
        ASSERT_TRUE(RunUntilClosed());
        EXPECT_FALSE(menu->backdrop->active);
        EXPECT_FALSE(haltPhysics);
    }
}

TEST_F(PauseMenuTest, ClickingThroughThePagesComesBackToThePausePage)
{
    struct Case
    {
        const char* what;
        std::vector<Index> clicks;
        int page;
        const char* shown;
    };
    const Case cases[] = {
        {"help", {ZelPauseMenu::HelpButton}, ZelPauseMenu::HelpPage, "-HI-------o--"},
        {"help, home",
         {ZelPauseMenu::HelpButton, ZelPauseMenu::HomeButton},
         ZelPauseMenu::PausePage,
         kPausePage},
        {"quit", {ZelPauseMenu::QuitButton}, ZelPauseMenu::ConfirmPage, "---C------oyn"},
        {"quit, no", {ZelPauseMenu::QuitButton, ZelPauseMenu::NoButton}, ZelPauseMenu::PausePage, kPausePage},
        {"quit, home",
         {ZelPauseMenu::QuitButton, ZelPauseMenu::HomeButton},
         ZelPauseMenu::PausePage,
         kPausePage},
        {"home on the pause page", {ZelPauseMenu::HomeButton}, ZelPauseMenu::PausePage, kPausePage},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly opened pause page; the close at the end puts the page
        // back to pause, which the last check asserts.
        OpenFully(ZelPauseMenu::PausePage);
        for (Index click : c.clicks)
        {
            // A click is only made on an active button, so a case fails here instead of clicking
            // something hidden.
            ASSERT_TRUE(menu->buttons[click]->active) << click;
            Click(click);
        }
        EXPECT_EQ(menu->page, c.page);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(engine->running);
        EXPECT_TRUE(menu->openAnim->active) << "the tablet stays open";
        ui->ToggleMenu(ZelPauseMenu::PausePage);
        ASSERT_TRUE(RunUntilClosed());
        EXPECT_EQ(menu->page, ZelPauseMenu::PausePage) << "a closed tablet is back on the pause page";
    }
}

TEST_F(PauseMenuTest, YesEndsTheProgramUnlessARestartIsPending)
{
    struct Case
    {
        const char* what;
        bool restartFirst; // Restart chosen as the game state does it: pending, confirmation page
        bool noFirst;      // then No, then Quit
        bool running;
        bool closing;
    };
    const Case cases[] = {
        {"quit, yes", false, false, false, false},
        {"restart, yes", true, false, true, true},
        {"restart, no, quit, yes", true, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An earlier case may have stopped the engine, so running is set again before each case.
        engine->running = true;
        OpenFully(ZelPauseMenu::PausePage);
        if (c.restartFirst)
        {
            // Restart is set up as the game state does it: the pending flag, a button reset and
            // the confirmation page. The next frame must then hide the pause page's buttons.
            menu->restartPending = true;
            menu->ResetButtons();
            menu->page = ZelPauseMenu::ConfirmPage;
            Frame(kFrameMs);
            EXPECT_EQ(Shown(), "---C------oyn") << "the pause page's buttons are not left under the panel";
        }
        if (c.noFirst)
        {
            Click(ZelPauseMenu::NoButton);
            // No drops the pending restart, so the later Yes means quit.
            EXPECT_FALSE(menu->restartPending);
        }
        // Without a pending restart, the confirmation is reached through Quit.
        if (!c.restartFirst || c.noFirst)
        {
            Click(ZelPauseMenu::QuitButton);
        }
        Click(ZelPauseMenu::YesButton);
        // With a restart pending, Yes keeps the program running and starts the close; otherwise it
        // stops the engine and leaves the tablet open.
        EXPECT_EQ(engine->running, c.running);
        EXPECT_EQ(menu->closeAnim->active, c.closing);
        EXPECT_FALSE(menu->confirmPanel->active);
        if (!c.running)
        {
            EXPECT_TRUE(menu->openAnim->active) << "quitting leaves the tablet as it is";
            // The tablet is closed here by hand so that RunUntilClosed can finish.
            ui->ToggleMenu(ZelPauseMenu::PausePage);
        }
        ASSERT_TRUE(RunUntilClosed());
        // The flag is cleared so it cannot carry into the next case.
        menu->restartPending = false;
    }
}

TEST_F(PauseMenuTest, ClosingActsOnlyOnAFullyOpenTablet)
{
    struct Case
    {
        const char* what;
        int level;
        int form;
        int page;
        bool fullyOpen;
        std::size_t unpauses;
        bool cursorAfter;
    };
    // PlayerUnpause plays only for the Solid form closing a fully open pause page, at level 0 as
    // at level 1. At level 0 the cursor stays shown after closing.
    const Case cases[] = {
        {"solid, pause page", 1, PlayerForm::Solid, ZelPauseMenu::PausePage, true, 1, false},
        {"liquid, pause page", 1, PlayerForm::Liquid, ZelPauseMenu::PausePage, true, 0, false},
        {"gas, pause page", 1, PlayerForm::Gas, ZelPauseMenu::PausePage, true, 0, false},
        {"solid, death page", 1, PlayerForm::Solid, ZelPauseMenu::DeathPage, true, 0, false},
        {"solid, still opening", 1, PlayerForm::Solid, ZelPauseMenu::PausePage, false, 0, false},
        {"level 0, solid, pause page", 0, PlayerForm::Solid, ZelPauseMenu::PausePage, true, 1, true},
        {"level 0, still opening", 0, PlayerForm::Solid, ZelPauseMenu::PausePage, false, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        game->level = c.level;
        player->formIndex = c.form;
        const std::size_t unpausesBefore = PlaysOf("PlayerUnpause").size();
        // OpenFully gives a fully open tablet; otherwise the tablet is toggled and run for only
        // three frames, so it is still opening.
        if (c.fullyOpen)
        {
            OpenFully(c.page);
        }
        else
        {
            ui->ToggleMenu(c.page);
            Frames(3);
        }
        // The player's camera depth offset is -0.5 while the tablet is up, and the toggle returns
        // it to 0 whether or not the opening has ended.
        EXPECT_FLOAT_EQ(player->cameraDepthOffset, -0.5f);
        EXPECT_TRUE(CursorShown());
        // Hover and click are set on Help so the checks after the toggle show that closing clears
        // them.
        menu->buttons[ZelPauseMenu::HelpButton]->hovered = true;
        menu->buttons[ZelPauseMenu::HelpButton]->clicked = true;

        ui->ToggleMenu(c.page); // Esc or Resume
        EXPECT_FLOAT_EQ(player->cameraDepthOffset, 0.0f);
        EXPECT_FALSE(menu->buttons[ZelPauseMenu::HelpButton]->hovered);
        EXPECT_FALSE(menu->buttons[ZelPauseMenu::HelpButton]->clicked);
        EXPECT_EQ(CursorShown(), c.cursorAfter);
        EXPECT_EQ(menu->closeAnim->active, c.fullyOpen);
        // On a tablet that is still opening, the toggle starts no close: the open animation goes
        // on and physics stays halted.
        EXPECT_EQ(menu->openAnim->active, !c.fullyOpen) << "an opening tablet goes on opening";
        EXPECT_TRUE(haltPhysics);
        Frame(kFrameMs);
        // Any unpause sound is counted after the frame that follows the toggle.
        EXPECT_EQ(PlaysOf("PlayerUnpause").size() - unpausesBefore, c.unpauses);
        if (!c.fullyOpen)
        {
            // Up to 200 frames are allowed for the opening to end; the page must then show, and a
            // second toggle closes the tablet.
            ASSERT_LT(FramesUntil([this] { return AnimationFinished(menu->openAnim); }, 200), 200);
            Frame(kFrameMs);
            EXPECT_EQ(menu->page, c.page);
            EXPECT_TRUE(menu->pausedHeader->active) << "the page shows once opened";
            ui->ToggleMenu(c.page);
        }
        ASSERT_TRUE(RunUntilClosed());
        EXPECT_FALSE(haltPhysics) << "cleared when the close animation ends";
        EXPECT_FALSE(menu->backdrop->active);
        EXPECT_EQ(CursorShown(), c.cursorAfter);
    }
}

TEST_F(PauseMenuTest, TogglingWhileClosingOnlyFinishesTheClose)
{
    OpenFully(ZelPauseMenu::PausePage);
    // Two frames in, the close animation is running; a toggle now neither reopens the tablet nor
    // plays MenuToggle.
    ui->ToggleMenu(ZelPauseMenu::PausePage);
    Frames(2);
    ASSERT_TRUE(menu->closeAnim->active);
    const std::size_t toggles = PlaysOf("MenuToggle").size();
    ui->ToggleMenu(ZelPauseMenu::PausePage);
    EXPECT_TRUE(menu->closeAnim->active);
    EXPECT_FALSE(menu->openAnim->active);
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_EQ(PlaysOf("MenuToggle").size(), toggles);
    // Closed, the same call opens it again from the first cell.
    ui->ToggleMenu(ZelPauseMenu::PausePage);
    EXPECT_TRUE(menu->openAnim->active);
    EXPECT_FALSE(AnimationFinished(menu->openAnim));
    Frame(kFrameMs);
    // The reopening's MenuToggle is counted after one frame has run.
    EXPECT_EQ(PlaysOf("MenuToggle").size(), toggles + 1);
}

TEST_F(PauseMenuTest, HoldingAButtonRepeatsTheClickAndAHoverSoundsOnce)
{
    OpenFully(ZelPauseMenu::PausePage);
    const Vec3 help = UiRun::ButtonCentre(ZelPauseMenu::HelpButton);
    const Vec3 quit = UiRun::ButtonCentre(ZelPauseMenu::QuitButton);
    struct Step
    {
        Vec3 mouse;
        bool down;
        int frames;
        std::size_t hovers; // MenuHover plays after the step
        std::size_t clicks; // MenuClick plays after the step
    };
    const Vec3 away(600.0f, 330.0f, 0.0f);
    // Counts add up over the steps. Entering Help gives one hover and pressing it one click.
    // Dragging onto Quit with the button held gives a new hover but no click. Coming back to Quit
    // gives the third hover, and four held frames there add four clicks: 1 + 4 = 5.
    const Step steps[] = {
        {help, false, 5, 1, 0}, // onto Help: once
        {help, true, 1, 1, 1},  // pressed
        {quit, true, 4, 2, 1},  // dragged onto Quit: a new hover, no press there
        {away, false, 2, 2, 1}, // released outside
        {quit, false, 3, 3, 1}, // back onto Quit
        {quit, true, 4, 3, 5},  // held on Quit: a click every frame
    };
    // Hovers are counted from this point, while clicks are counted in absolute numbers, which must
    // start at none.
    const std::size_t hoversBefore = PlaysOf("MenuHover").size();
    for (std::size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        MouseAt(s.mouse.x, s.mouse.y);
        Platform::SetKeyDown(Platform::Vk::LButton, s.down);
        Frames(s.frames);
        EXPECT_EQ(PlaysOf("MenuHover").size() - hoversBefore, s.hovers);
        EXPECT_EQ(PlaysOf("MenuClick").size(), s.clicks);
    }
}

TEST_F(PauseMenuTest, TheMenuLevelsQuitAsksOnTheClosedTablet)
{
    // At level 0 the confirmation is asked with the tablet closed. No is tried before Yes, so the
    // engine is still running for the second answer.
    game->level = 0;
    const std::pair<Index, bool> answers[] = {{ZelPauseMenu::NoButton, true},
                                              {ZelPauseMenu::YesButton, false}};
    for (const auto& [answer, running] : answers)
    {
        SCOPED_TRACE(answer);
        menu->ShowConfirmation();
        Frame(kFrameMs);
        // Home is absent because the tablet never opened.
        EXPECT_EQ(Shown(), "---C-------yn") << "no Home: the tablet is not open";
        Click(answer);
        EXPECT_EQ(engine->running, running);
        // Either answer leaves the panel, the tablet and the backdrop inactive, with the page back
        // on pause.
        EXPECT_FALSE(menu->confirmPanel->active);
        EXPECT_FALSE(menu->openAnim->active);
        EXPECT_FALSE(menu->backdrop->active);
        EXPECT_EQ(menu->page, ZelPauseMenu::PausePage);
    }
}
