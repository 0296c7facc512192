// Pausing in a play level, frame by frame through the main game state: the Solid's own pause animation
// before the tablet, the other forms straight to it, the tablet's Resume, Restart and Quit, and the two
// ways a pause request used to outlive its animation.
#include "GameKeysRun.h"
#include "engine/core/GameEngine.h"
#include "engine/physics/RigidBody.h"

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
class PauseRun : public StatesTest::GameKeysRun
{
protected:
    // Esc as a living Solid with nothing open: the animation starts, the tablet waits for its end.
    void StartSolidPause()
    {
        Press(Vk::Escape);
        ASSERT_TRUE(game->pauseRequested);
        ASSERT_EQ(SolidShowing(), "PauseMenuOpen");
    }
    // Esc, then until the pause page is fully open.
    void OpenPausePage()
    {
        StartSolidPause();
        ASSERT_LT(UntilTabletOpen(), kAnimationLimit);
        Frames(1);
        ASSERT_TRUE(tablet->buttons[ZelPauseMenu::ResumeButton]->active);
    }
};

struct FacingCase
{
    const char* name;
    int walkKey;
    bool pauseFlip;
};

class PauseFacing : public PauseRun, public ::testing::WithParamInterface<FacingCase>
{
};

// The tablet sheet is drawn facing left: shown unflipped while the Solid faces left would turn it
// round.
TEST_P(PauseFacing, EscAsSolidPlaysThePauseAnimationMirroredAndOpensTheTabletWhenItEnds)
{
    Enter(kTestLevel);
    Key(GetParam().walkKey, true);
    Frames(30);
    Key(GetParam().walkKey, false);
    const bool facedLeft = SolidSprites()->currentAnimation->flipX;
    Frames(1);
    ASSERT_EQ(facedLeft, GetParam().walkKey == Vk::Left);

    StartSolidPause();
    EXPECT_EQ(PlaysOf("PlayerPause").size(), 1u);
    EXPECT_FLOAT_EQ(player->cameraDepthOffset, -0.5f);
    EXPECT_EQ(SolidSprites()->GetAnimation("PauseMenuOpen")->flipX, GetParam().pauseFlip);
    EXPECT_FALSE(game->pauseAllowed);
    // It stands still and the tablet waits for the animation's last frame.
    const float x = BodyPosition().x;
    const int frames = FramesUntil([&] { return tablet->openAnim->active; }, kAnimationLimit);
    ASSERT_LT(frames, kAnimationLimit);
    // Eight cells of 0.17 s.
    EXPECT_GE(frames, 66) << "the tablet opened before the Solid's animation ended";
    EXPECT_NEAR(BodyPosition().x, x, 0.5f);
    EXPECT_TRUE(haltPhysics);
    EXPECT_EQ(tablet->page, ZelPauseMenu::PausePage);
    EXPECT_TRUE(game->pauseRequested) << "until the tablet is fully open";
    UntilTabletOpen();
    Frames(1);
    EXPECT_FALSE(game->pauseRequested);
    EXPECT_TRUE(tablet->pausedHeader->active);
}

INSTANTIATE_TEST_SUITE_P(Facings, PauseFacing,
                         ::testing::Values(FacingCase{"FacingRight", Vk::Right, true},
                                           FacingCase{"FacingLeft", Vk::Left, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormCase
{
    const char* name;
    int formKey;
    int form;
};

class PauseForm : public PauseRun, public ::testing::WithParamInterface<FormCase>
{
};

TEST_P(PauseForm, EscAsLiquidOrGasOpensTheTabletAtOnce)
{
    Enter(kTestLevel);
    Press(GetParam().formKey);
    Frames(5);
    ASSERT_EQ(player->formIndex, GetParam().form);
    Press(Vk::Escape);
    EXPECT_TRUE(tablet->openAnim->active);
    EXPECT_TRUE(haltPhysics);
    EXPECT_FALSE(game->pauseRequested);
    EXPECT_TRUE(PlaysOf("PlayerPause").empty());
    ASSERT_LT(UntilTabletOpen(), kAnimationLimit);
    // Esc again closes it; the close animation's end lets physics run again.
    Press(Vk::Escape);
    EXPECT_TRUE(tablet->closeAnim->active);
    ASSERT_LT(UntilTabletClosed(), kAnimationLimit);
    EXPECT_FALSE(haltPhysics);
    EXPECT_EQ(player->formIndex, GetParam().form);
}

INSTANTIATE_TEST_SUITE_P(Forms, PauseForm,
                         ::testing::Values(FormCase{"Liquid", 'S', PlayerForm::Liquid},
                                           FormCase{"Gas", 'D', PlayerForm::Gas}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseRun, EscWhileTheSolidSleepsDoesNothing)
{
    // Level 2 starts with the Solid asleep.
    resources.Write("Data/Game/MapData_2.txt", "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
    resources.Write("Data/Game/LevelData_2.txt", "Lantern 192 -576 0 32 64 0\n");
    Enter(2);
    ASSERT_EQ(SolidShowing(), "Sleep");
    for (int i = 0; i < 3; ++i)
    {
        Press(Vk::Escape);
        Frames(10);
    }
    EXPECT_EQ(SolidShowing(), "Sleep");
    EXPECT_FALSE(game->pauseRequested);
    EXPECT_TRUE(TabletClosed());
    EXPECT_TRUE(PlaysOf("PlayerPause").empty());
}

TEST_F(PauseRun, ResumeClosesTheTabletAndTheNextPauseWaitsForTheCloseAnimation)
{
    Enter(kTestLevel);
    OpenPausePage();
    ClickTablet(ZelPauseMenu::ResumeButton);
    ASSERT_TRUE(tablet->closeAnim->active);
    EXPECT_FALSE(tablet->buttons[ZelPauseMenu::ResumeButton]->active);
    EXPECT_EQ(PlaysOf("PlayerUnpause").size(), 1u);
    // Esc while it closes starts nothing.
    Press(Vk::Escape);
    EXPECT_FALSE(game->pauseRequested);
    EXPECT_TRUE(PlaysOf("PlayerPause").size() == 1u);
    ASSERT_LT(UntilTabletClosed(), kAnimationLimit);
    Frames(1);
    EXPECT_TRUE(game->pauseAllowed);
    StartSolidPause();
    EXPECT_EQ(PlaysOf("PlayerPause").size(), 2u);
}

TEST_F(PauseRun, RestartThenYesRestartsTheLevelWithItsObjectsBackAtTheirRecords)
{
    Enter(kCrateLevel);
    GameObject* crate = Object(kCrateLevel, 0);
    Transform* crateAt = crate->GetComponent<Transform>();
    const Vec3 recorded = crateAt->position;
    crateAt->position = Vec3(1200.0f, -500.0f, 0.0f);
    player->Teleport(Vec3(1000.0f, -500.0f, 0.0f));
    Frames(kSettleFrames);

    OpenPausePage();
    ClickTablet(ZelPauseMenu::RestartButton);
    EXPECT_TRUE(tablet->restartPending);
    EXPECT_EQ(tablet->page, ZelPauseMenu::ConfirmPage);
    Frames(1);
    EXPECT_TRUE(tablet->confirmPanel->active);
    EXPECT_FALSE(tablet->buttons[ZelPauseMenu::ResumeButton]->active) << "the pause page gave way";
    ClickTablet(ZelPauseMenu::YesButton);
    EXPECT_TRUE(engine->running);
    ASSERT_TRUE(tablet->closeAnim->active);
    ASSERT_LT(UntilTabletClosed(), kAnimationLimit);
    EXPECT_FALSE(tablet->restartPending);
    EXPECT_FALSE(haltPhysics);
    EXPECT_FLOAT_EQ(crateAt->position.x, recorded.x);
    EXPECT_FLOAT_EQ(crateAt->position.y, recorded.y);
    EXPECT_NEAR(BodyPosition().x, 384.0f, 1e-3);
    // Restarted, not paused: the Solid walks.
    Frames(kSettleFrames);
    Key(Vk::Right, true);
    Frames(20);
    Key(Vk::Right, false);
    EXPECT_GT(BodyPosition().x, 400.0f);
}

TEST_F(PauseRun, QuitThenYesEndsTheProgram)
{
    Enter(kTestLevel);
    OpenPausePage();
    ClickTablet(ZelPauseMenu::QuitButton);
    Frames(1);
    ASSERT_TRUE(tablet->confirmPanel->active);
    EXPECT_TRUE(engine->running);
    ClickTablet(ZelPauseMenu::YesButton);
    EXPECT_FALSE(engine->running);
}

// A form change during the Solid's pause animation cancels the request; the next Esc as Solid must
// pause again, without waiting for a close animation that will never come.
TEST_F(PauseRun, AFormChangeDuringThePauseAnimationLeavesTheNextSolidPauseAllowed)
{
    Enter(kTestLevel);
    StartSolidPause();
    Frames(10);
    Press('S');
    Frames(2);
    ASSERT_EQ(player->formIndex, PlayerForm::Liquid);
    EXPECT_FALSE(game->pauseRequested);
    EXPECT_TRUE(TabletClosed());
    Press('A');
    Frames(kSettleFrames);
    ASSERT_EQ(player->formIndex, PlayerForm::Solid);
    StartSolidPause();
    EXPECT_EQ(PlaysOf("PlayerPause").size(), 2u);
    EXPECT_LT(UntilTabletOpen(), kAnimationLimit);
}

// The exit lies under the spawn point: it is touched in the frame the pause animation starts.
TEST_F(PauseRun, AnExitTouchedDuringThePauseAnimationDoesNotHoldTheSolidInTheNextLevel)
{
    EnterLevel(kExitLevel);
    Press(Vk::Escape);
    ASSERT_EQ(game->level, kTestLevel) << "the exit was not touched";
    ASSERT_LT(UntilLevelEntered(kTestLevel), 400);
    EXPECT_FALSE(game->pauseRequested);
    EXPECT_TRUE(game->pauseAllowed);
    Frames(kSettleFrames);
    const float x = BodyPosition().x;
    Key(Vk::Right, true);
    Frames(30);
    Key(Vk::Right, false);
    EXPECT_GT(BodyPosition().x, x + 50.0f);
    StartSolidPause();
    EXPECT_LT(UntilTabletOpen(), kAnimationLimit);
}
} // namespace
