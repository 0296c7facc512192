// Losing, winning and the test keys, frame by frame through the main game state: a death opens its
// message and any key, once it is fully open, respawns the player at the checkpoint as Solid; the win
// object's message closes with Esc into the main menu; F1 then a digit changes level; G makes deadly
// objects harmless; Esc takes a dialogue down; F2 and F4 show the designer's inspector and outlines.
#include "GameKeysRun.h"
#include "editor/ZelLevelEditor.h"
#include "engine/core/GameEngine.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/ZelMainMenu.h"
#include "game/ui/ZelDialogueSystem.h"

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// World x of the death level's checkpoint: once the player has walked past it, the respawn point
// must lie within 1 unit of this, and after settling the respawned body within 30.
constexpr float kCheckpointX = 640.0f;
// World x of the spikes. WalkIntoTheSpikes stops once the body passes 1046 (896 + 150), so a walk
// that kills nothing ends early instead of running all 600 frames.
constexpr float kSpikesX = 896.0f;

// Fixture for every test here, adding one walking helper to GameKeysRun; the tests derive from it
// or use it directly.
class PlayRun : public StatesTest::GameKeysRun
{
protected:
    // Walks right until the player dies or is past the spikes.
    void WalkIntoTheSpikes()
    {
        Key(Vk::Right, true);
        // Ends at death or at x > 1046, capped at 600 frames. The frame count is dropped, so
        // callers check the life state themselves.
        FramesUntil([&]
                    { return player->lifeState == LifeState::Dead || BodyPosition().x > kSpikesX + 150.0f; },
                    600);
        // Right is let go in both outcomes, so later presses and frames start with no key held.
        Key(Vk::Right, false);
    }
};

struct DeathCase
{
    const char* name;
    // Key pressed to change form before the walk; 0 means no press, so the player keeps the form
    // it enters with.
    int formKey;
    // Form index the test asserts after that press and before dying, so each case really dies in
    // its own form.
    int form;
};

class DeathAndRespawn : public PlayRun, public ::testing::WithParamInterface<DeathCase>
{
};

// Dies in the chosen form and checks the order of events: a key during the open animation is
// dropped, a key after it starts the close animation, and the respawn as Solid comes only once
// that animation ends.
TEST_P(DeathAndRespawn, TheMessageTakesAnyKeyOnlyOnceFullyOpenThenTheSolidComesBackAtTheCheckpoint)
{
    Enter(kDeathLevel);
    if (GetParam().formKey != 0)
    {
        Press(GetParam().formKey);
        // Five frames let the form change land before its index is checked.
        Frames(5);
    }
    ASSERT_EQ(player->formIndex, GetParam().form);
    WalkIntoTheSpikes();
    ASSERT_EQ(player->lifeState, LifeState::Dead);
    EXPECT_NEAR(game->respawnPoint.x, kCheckpointX, 1.0f) << "the checkpoint was passed";
    // The assert reads a count equal to the limit as a timeout; here the open animation must
    // merely have started, not finished.
    ASSERT_LT(FramesUntil([&] { return tablet->openAnim->active; }, kAnimationLimit), kAnimationLimit);
    EXPECT_EQ(tablet->page, ZelPauseMenu::DeathPage);

    // A key while the tablet still opens does nothing.
    Frames(3);
    // Three frames in, the tablet is still opening, so the press below lands mid-animation.
    ASSERT_FALSE(TabletOpen());
    Press('X');
    EXPECT_TRUE(tablet->openAnim->active);
    EXPECT_FALSE(tablet->closeAnim->active);
    ASSERT_LT(UntilTabletOpen(), kAnimationLimit);
    // The death message is checked one frame after the tablet is fully open, not on the frame it
    // finishes.
    Frames(1);
    EXPECT_TRUE(tablet->deathMessage->active);
    EXPECT_EQ(player->lifeState, LifeState::Dead);

    Press('X');
    EXPECT_TRUE(tablet->closeAnim->active);
    EXPECT_EQ(player->lifeState, LifeState::Dead) << "no respawn before the close animation ends";
    // Respawn is read as the life state leaving Dead; it must come within one animation limit of
    // the close starting.
    ASSERT_LT(FramesUntil([&] { return player->lifeState != LifeState::Dead; }, kAnimationLimit),
              kAnimationLimit);
    // Solid even in the Liquid case: a respawn resets the form whatever the player died as.
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_FALSE(player->deathPending);
    EXPECT_EQ(tablet->page, ZelPauseMenu::PausePage);
    EXPECT_NEAR(BodyPosition().x, game->respawnPoint.x, 1.0f);
    // A second wait, because after leaving Dead the player passes through another state before it
    // is Alive again.
    ASSERT_LT(FramesUntil([&] { return player->lifeState == LifeState::Alive; }, kAnimationLimit),
              kAnimationLimit);
    EXPECT_FALSE(player->body->hidden);
    EXPECT_FALSE(haltPhysics);
    Frames(kSettleFrames);
    // The 30-unit tolerance leaves room for the body to move while it settles on the floor after
    // respawning.
    EXPECT_NEAR(BodyPosition().x, kCheckpointX, 30.0f);
    EXPECT_EQ(player->lifeState, LifeState::Alive);
}

// No form key for Solid; 'S' for Liquid. The lambda names each case from its name field.
INSTANTIATE_TEST_SUITE_P(Forms, DeathAndRespawn,
                         ::testing::Values(DeathCase{"AsSolid", 0, PlayerForm::Solid},
                                           DeathCase{"AsLiquid", 'S', PlayerForm::Liquid}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key held from before the death, with the window's auto-repeat coming in, leaves the message open;
// only a key that goes down once it is open closes it: the held one again, or another.
struct HeldKeyCase
{
    const char* name;
    // True to die in the start level (as a gas turned Solid at the ceiling) instead of entering
    // the death level.
    bool menuLevel;
    // True to release Right and check that the key-up alone does not close the message, before the
    // closing key.
    bool releaseFirst;
    // Key whose press must close the message: Right again or a key never held.
    int closingKey;
};

class HeldKeyAcrossDeath : public PlayRun, public ::testing::WithParamInterface<HeldKeyCase>
{
protected:
    // Number of frames, each with one auto-repeat message, that the open message must survive.
    static constexpr int kHeldFrames = 150;

    // Dies with Right held: into the spikes, or in the menu level as a gas turned Solid at the ceiling.
    void DieHoldingRight()
    {
        if (GetParam().menuLevel)
        {
            // No Enter: the run starts in the menu level. D and A are the presses that make the
            // gas and turn it back to Solid, with 150 frames between for the rise.
            Frames(kSettleFrames);
            Press('D');
            Frames(150);
            Press('A');
        }
        else
        {
            Enter(kDeathLevel);
        }
        Key(Vk::Right, true);
        // Right is deliberately not released, so it is still down when the message opens.
        FramesUntil([&] { return player->lifeState == LifeState::Dead; }, 600);
    }
    // Sends the window a KeyDown for a key that is already down, as auto-repeat does, with no
    // key-up between.
    static void Repeat(int key) { WndProc(Platform::Message{Platform::MessageType::KeyDown, key, 1}); }
};

TEST_P(HeldKeyAcrossDeath, TheMessageStaysUntilAKeyGoesDownOnceItIsOpen)
{
    DieHoldingRight();
    ASSERT_EQ(player->lifeState, LifeState::Dead) << "no death with Right held";
    // The wait allows 100 frames beyond the animation limit because it covers the time from death
    // to the start of the open animation as well.
    ASSERT_LT(FramesUntil([&] { return TabletOpen(); }, kAnimationLimit + 100), kAnimationLimit + 100);
    ASSERT_EQ(tablet->page, ZelPauseMenu::DeathPage);
    for (int frame = 0; frame < kHeldFrames; ++frame)
    {
        // One repeat per frame, so each of the 150 frames gets a key-down that must not count as a
        // new press.
        Repeat(Vk::Right);
        Frames(1);
        ASSERT_FALSE(tablet->closeAnim->active) << "closed by the held key at frame " << frame;
    }
    EXPECT_TRUE(tablet->deathMessage->active);
    EXPECT_EQ(player->lifeState, LifeState::Dead);
    if (GetParam().releaseFirst)
    {
        Key(Vk::Right, false);
        Frames(5);
        EXPECT_FALSE(tablet->closeAnim->active) << "a key-up is no key";
    }
    // The close must start on the press itself, not on a later frame.
    Press(GetParam().closingKey);
    EXPECT_TRUE(tablet->closeAnim->active);
    // Right is let go here for the cases that still held it, so the respawned player does not walk
    // off before its position is compared.
    Key(Vk::Right, false);
    ASSERT_LT(FramesUntil([&] { return player->lifeState == LifeState::Alive; }, 300), 300);
    EXPECT_NEAR(BodyPosition().x, game->respawnPoint.x, 1.0f);
}

// The two places to die, each closed either by Right pressed again after release or by another key
// while Right is still held.
INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyAcrossDeath,
                         ::testing::Values(HeldKeyCase{"SpikesThenRightAgain", false, true, Vk::Right},
                                           HeldKeyCase{"SpikesThenAnotherKey", false, false, 'X'},
                                           HeldKeyCase{"MenuLevelFallThenRightAgain", true, true, Vk::Right},
                                           HeldKeyCase{"MenuLevelFallThenAnotherKey", true, false,
                                                       Vk::Space}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoDeathCase
{
    const char* name;
    // Keys pressed one per frame, in order, before the walk.
    std::vector<int> keys;
    // Whether the walk into the spikes must kill.
    bool dies;
};

class NoDeathKey : public PlayRun, public ::testing::WithParamInterface<NoDeathCase>
{
};

// G only works after F1 has turned the test keys on, and a second G turns the deadly objects back
// on.
TEST_P(NoDeathKey, GInDebugModeMakesDeadlyObjectsHarmless)
{
    Enter(kDeathLevel);
    for (int key : GetParam().keys)
    {
        Press(key);
        // One frame after each press, so each key is handled on its own frame and F1 is on before
        // G arrives.
        Frames(1);
    }
    WalkIntoTheSpikes();
    // Compares the death as a bool with the case, so one assert covers both outcomes.
    EXPECT_EQ(player->lifeState == LifeState::Dead, GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(Keys, NoDeathKey,
                         ::testing::Values(NoDeathCase{"NoKeys", {}, true},
                                           NoDeathCase{"GWithoutDebug", {'G'}, true},
                                           NoDeathCase{"F1ThenG", {Vk::F1, 'G'}, false},
                                           NoDeathCase{"F1ThenGTwice", {Vk::F1, 'G', 'G'}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayRun, TheWinObjectShowsTheClearMessageAndEscLeavesForTheMainMenu)
{
    Enter(kWinLevel);
    Key(Vk::Right, true);
    // Walks right until the win object sets winPending, for at most 300 frames.
    FramesUntil([&] { return player->winPending; }, 300);
    Key(Vk::Right, false);
    ASSERT_TRUE(player->winPending);
    ASSERT_LT(UntilTabletOpen(), kAnimationLimit);
    Frames(1);
    EXPECT_EQ(tablet->page, ZelPauseMenu::ClearPage);
    EXPECT_TRUE(tablet->clearMessage->active);
    // Only a dead player's message takes any key.
    Press('X');
    // Five frames after X the tablet is still open: the clear message ignores a key that would
    // close a death message.
    Frames(5);
    EXPECT_TRUE(TabletOpen());
    Press(Vk::Escape);
    // Esc starts the close animation at once.
    ASSERT_TRUE(tablet->closeAnim->active);
    // The state changes only when the close animation ends, not when it begins.
    EXPECT_EQ(Current(), game);
    ASSERT_LT(FramesUntil([&] { return Current() != game; }, kAnimationLimit), kAnimationLimit);
    EXPECT_EQ(Current(), ZelMainMenu::GetInstance());
    EXPECT_EQ(game->loadedLevel, -1) << "the next entry reloads the grids";
    // Nothing of the win is left after leaving: no pending win, no backdrop or animation, physics
    // running.
    EXPECT_FALSE(player->winPending);
    EXPECT_FALSE(tablet->backdrop->active);
    EXPECT_FALSE(tablet->closeAnim->active);
    EXPECT_FALSE(haltPhysics);
}

struct LevelKeyCase
{
    const char* name;
    // Whether F1 is pressed first to turn the test keys on.
    bool debug;
    int digit;
    // Level expected afterwards: the digit's level with F1, the unchanged test level without it.
    int level;
};

class LevelKeys : public PlayRun, public ::testing::WithParamInterface<LevelKeyCase>
{
};

TEST_P(LevelKeys, F1ThenADigitGoesToThatLevel)
{
    Enter(kTestLevel);
    // Set to StartScreen first, so the level-0 case can show that entering the menu level moves it
    // to ButtonsScreen.
    game->menuScreen = ZelGameLogic::StartScreen;
    if (GetParam().debug)
    {
        Press(Vk::F1);
    }
    Press(GetParam().digit);
    // Runs frames until the given level has been entered; without F1 that is the test level
    // already playing.
    UntilLevelEntered(GetParam().level);
    // Two more frames before the level fields are read.
    Frames(2);
    EXPECT_EQ(game->level, GetParam().level);
    EXPECT_EQ(game->loadedLevel, GetParam().level);
    if (GetParam().level == 0)
    {
        EXPECT_EQ(game->menuScreen, ZelGameLogic::ButtonsScreen);
        EXPECT_TRUE(game->menuButtons[ZelGameLogic::StartButton]->active);
    }
}

// Without F1 the digit 1 is an ordinary key and the level stays the test level.
INSTANTIATE_TEST_SUITE_P(
    Keys, LevelKeys,
    ::testing::Values(LevelKeyCase{"F1Then0", true, '0', 0}, LevelKeyCase{"F1Then1", true, '1', 1},
                      LevelKeyCase{"OneWithoutF1", false, '1', StatesTest::GameKeysRun::kTestLevelIndex}),
    [](const auto& info) { return std::string(info.param.name); });

// The digit of the level being played enters it again: the player starts over at its spawn point.
class SameLevelKey : public PlayRun, public ::testing::WithParamInterface<int>
{
};

TEST_P(SameLevelKey, F1ThenTheDigitOfThisLevelEntersItAgain)
{
    // Level 0 is the one the run starts in, so it is only settled, not entered.
    const int level = GetParam();
    if (level != 0)
    {
        Enter(level);
    }
    else
    {
        Frames(kSettleFrames);
    }
    const Vec3 spawn = game->respawnPoint;
    // Moves the body 300 right and 100 up from the respawn point; the check below makes sure it
    // really left, so the final position proves a re-entry.
    player->Teleport(spawn + Vec3(300.0f, 100.0f, 0.0f));
    Frames(5);
    ASSERT_GT(std::abs(BodyPosition().x - spawn.x), 100.0f);
    Press(Vk::F1);
    // '0' + level is the digit key for that level: 3 gives '3'.
    Press('0' + level);
    EXPECT_FALSE(FadeIdle()) << "the loading picture fades in";
    // The re-entry is complete once the loading fade is idle again, within 400 frames.
    ASSERT_LT(FramesUntil([&] { return FadeIdle(); }, 400), 400);
    EXPECT_EQ(game->level, level);
    EXPECT_EQ(game->loadedLevel, level);
    EXPECT_NEAR(BodyPosition().x, spawn.x, 1.0f) << "the level was not entered again";
}

// The start level and one entered level.
INSTANTIATE_TEST_SUITE_P(Keys, SameLevelKey, ::testing::Values(0, 3));

// Level 2 left through the test keys while its Solid still sleeps: the sleep's lock stays behind, and
// the Solid walks in the level the digit chose (Right held for a second).
class LevelLeftAsleep : public PlayRun, public ::testing::WithParamInterface<int>
{
};

TEST_P(LevelLeftAsleep, TheSolidWalksInTheNextLevel)
{
    Enter(2);
    // The Solid form object is read through the player's form table to see its current animation.
    const auto* solid = static_cast<const ZelPlayerSolid*>(player->forms[PlayerForm::Solid].Form());
    ASSERT_EQ(solid->CurrentAnimation(), "Sleep");
    // Entering level 2 starts the Solid asleep with input locked; the test leaves before that
    // ends.
    ASSERT_TRUE(player->inputLocked);
    Press(Vk::F1);
    Press('0' + GetParam());
    // The next level must be entered within 400 frames of the digit.
    ASSERT_LT(UntilLevelEntered(GetParam()), 400);
    Frames(kSettleFrames);
    // An opening dialogue holds every body: it is read through as a player would (Esc would also open
    // the pause tablet).
    for (int i = 0; i < 50 && ZelDialogueSystem::GetInstance()->IsShowing(); ++i)
    {
        // Return moves the dialogue on; at most 50 presses, five frames apart.
        Press(Vk::Return);
        Frames(5);
    }
    ASSERT_FALSE(ZelDialogueSystem::GetInstance()->IsShowing());
    // The sleep's input lock and camera depth offset must be gone in the new level.
    EXPECT_FALSE(player->inputLocked);
    EXPECT_FLOAT_EQ(player->cameraDepthOffset, 0.0f);
    const float startX = BodyPosition().x;
    Key(Vk::Right, true);
    // kFps frames is one second of Right held.
    Frames(kFps);
    Key(Vk::Right, false);
    // Over 100 units of movement proves the Solid walks rather than staying locked.
    EXPECT_GT(BodyPosition().x - startX, 100.0f) << "the Solid did not walk in level " << GetParam();
}

// Every other level reachable by digit from level 2.
INSTANTIATE_TEST_SUITE_P(Keys, LevelLeftAsleep, ::testing::Values(1, 3, 4, 5));

TEST_F(PlayRun, ADigitDuringTheLoadingFadeIsIgnored)
{
    Enter(kTestLevel);
    Press(Vk::F1);
    Press('0');
    // The loading fade starts on the first digit and is still running when 1 is pressed.
    ASSERT_FALSE(FadeIdle());
    Frames(3);
    Press('1');
    // Level 0, the first digit's level, is the one entered; the 1 pressed during the fade counts
    // for nothing.
    ASSERT_LT(UntilLevelEntered(0), 400);
    Frames(20);
    EXPECT_EQ(game->level, 0);
    // The fade ends and is not restarted by the ignored digit.
    EXPECT_TRUE(FadeIdle());
}

TEST_F(PlayRun, EscTakesADialogueDownAndLetsPhysicsRun)
{
    Enter(kDialogueLevel);
    ZelDialogueSystem* dialogue = ZelDialogueSystem::GetInstance();
    // Entering the dialogue level fires a trigger at the spawn point, which shows the dialogue at
    // once.
    ASSERT_TRUE(dialogue->textBox->active) << "the trigger at the spawn point did not fire";
    // Physics is held while the dialogue shows.
    ASSERT_TRUE(haltPhysics);
    Press(Vk::Escape);
    EXPECT_FALSE(dialogue->textBox->active);
    EXPECT_FALSE(dialogue->portrait->active);
    EXPECT_FALSE(dialogue->enterPrompt->active);
    // currentId of -1 means no dialogue is loaded.
    EXPECT_EQ(dialogue->currentId, -1);
    EXPECT_FALSE(haltPhysics);
    EXPECT_TRUE(game->pauseRequested) << "the same Esc pauses";
}

TEST_F(PlayRun, LeavingTheLevelTakesADialogueDown)
{
    Enter(kDialogueLevel);
    ZelDialogueSystem* dialogue = ZelDialogueSystem::GetInstance();
    ASSERT_TRUE(dialogue->textBox->active);
    // Entering another level with the dialogue still up must take it down and release physics.
    Enter(kTestLevel);
    EXPECT_FALSE(dialogue->textBox->active);
    EXPECT_EQ(dialogue->currentId, -1);
    EXPECT_FALSE(haltPhysics);
    Key(Vk::Right, true);
    Frames(20);
    Key(Vk::Right, false);
    // After 20 frames of Right the body is past x 400, showing physics and input both run again.
    EXPECT_GT(BodyPosition().x, 400.0f);
}
} // namespace

namespace
{
class FullScreenKey : public PlayRun, public ::testing::WithParamInterface<int>
{
};

TEST_P(FullScreenKey, F11SwitchesFullScreenInAnyLevel)
{
    if (GetParam() != 0)
    {
        Enter(GetParam());
    }
    // The engine's fullscreen flag before the first F11; each F11 inverts it, so two presses
    // restore it.
    const bool before = engine->fullscreen;
    Press(Vk::F11);
    EXPECT_NE(engine->fullscreen, before);
    // A frame between the presses, so they are handled on separate frames.
    Frames(1);
    Press(Vk::F11);
    EXPECT_EQ(engine->fullscreen, before);
}

// The start level and the test level.
INSTANTIATE_TEST_SUITE_P(Levels, FullScreenKey,
                         ::testing::Values(0, StatesTest::GameKeysRun::kTestLevelIndex));

// The menu level is playable: a gas that rises to its ceiling and turns back into the Solid falls far
// enough to die.
TEST_F(PlayRun, ADeathInTheMenuLevelIsAnsweredLikeAnyOther)
{
    // The run starts in the menu level; this is the same gas-rise-and-return sequence as
    // DieHoldingRight.
    Frames(kSettleFrames);
    Press('D');
    Frames(150);
    Press('A');
    ASSERT_LT(FramesUntil([&] { return player->lifeState == LifeState::Dead; }, 300), 300)
        << "no fall death in the menu level";
    ASSERT_LT(FramesUntil([&] { return TabletOpen(); }, kAnimationLimit + 100), kAnimationLimit + 100);
    EXPECT_EQ(tablet->page, ZelPauseMenu::DeathPage);
    // Two frames after the tablet is fully open, so the message is showing before the key.
    Frames(2);
    Press('X');
    EXPECT_TRUE(tablet->closeAnim->active);
    ASSERT_LT(FramesUntil([&] { return player->lifeState == LifeState::Alive; }, 300), 300);
    EXPECT_NEAR(BodyPosition().x, game->respawnPoint.x, 1.0f);
    EXPECT_TRUE(InputSystem::GetInstance()->cursorObject->active) << "the menu level keeps its cursor";
}
} // namespace

struct DesignerCase
{
    const char* name;
    // Keys pressed one per frame before the checks.
    std::vector<int> keys;
    // Whether the level editor must exist with its debugMode on.
    bool inspector;
    // Whether debugDraw must be on and the crate's box outline shown.
    bool outlines;
};

class DesignerKeys : public PlayRun, public ::testing::WithParamInterface<DesignerCase>
{
};

TEST_P(DesignerKeys, F2ShowsTheInspectorAndF4TheOutlinesOnlyWithTheTestKeysOn)
{
    Enter(kCrateLevel);
    for (int key : GetParam().keys)
    {
        Press(key);
        Frames(1);
    }
    // With &&, GetInstance is called only when Exists is true, so cases where the inspector was
    // never shown do not reach it.
    EXPECT_EQ(ZelLevelEditor::Exists() && ZelLevelEditor::GetInstance()->debugMode, GetParam().inspector);
    EXPECT_EQ(debugDraw, GetParam().outlines);
    // Object 0 of the crate level is the crate.
    const BoundingBox* crateBox = Object(kCrateLevel, 0)->GetComponent<BoundingBox>();
    ASSERT_NE(crateBox, nullptr);
    EXPECT_EQ(crateBox->hidden, !GetParam().outlines) << "a box draws its outline while they are on";
}

// F2 and F4 each toggle their view, do nothing without F1, and turning F1 off again turns both
// off.
INSTANTIATE_TEST_SUITE_P(
    Keys, DesignerKeys,
    ::testing::Values(DesignerCase{"NoKeys", {}, false, false},
                      DesignerCase{"F2AndF4WithoutF1", {Vk::F2, Vk::F4}, false, false},
                      DesignerCase{"F1ThenF2", {Vk::F1, Vk::F2}, true, false},
                      DesignerCase{"F1ThenF4", {Vk::F1, Vk::F4}, false, true},
                      DesignerCase{"F1ThenF2Twice", {Vk::F1, Vk::F2, Vk::F2}, false, false},
                      DesignerCase{"F1ThenF4Twice", {Vk::F1, Vk::F4, Vk::F4}, false, false},
                      DesignerCase{"F1OffTakesBothAway", {Vk::F1, Vk::F2, Vk::F4, Vk::F1}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayRun, WithTheInspectorOnAClickOnAnObjectInTheLevelChoosesIt)
{
    Enter(kCrateLevel);
    // The crate left of the window centre, clear of the inspector window on the right.
    player->Teleport(Vec3(1000.0f, -550.0f, 0.0f));
    // 120 frames after the teleport let the body and camera settle before the camera position is
    // read.
    Frames(120);
    Press(Vk::F1);
    Frames(1);
    // F1 first, one frame apart, so the test keys are on when F2 shows the inspector.
    Press(Vk::F2);
    GameObject* crate = Object(kCrateLevel, 0);
    // Where the camera shows the crate's centre, pixels from the window centre.
    const Camera* camera = Camera::GetInstance();
    const Vec3 at = crate->GetComponent<Transform>()->position;
    // projection[5] is the y scale of the 4x4 projection matrix; dividing it by twice the camera's
    // distance from the crate gives pixels per unit, e.g. 2.0 / (2 × 5) = 0.2.
    const float pixelsPerUnit = camera->projection[5] / (2.0f * (camera->position.z - at.z));
    // The offset is the crate's distance from the camera on each axis times that scale.
    MoveMouse((at.x - camera->position.x) * pixelsPerUnit, (at.y - camera->position.y) * pixelsPerUnit);
    Frames(1);
    ZelLevelEditor* editor = ZelLevelEditor::GetInstance();
    // Moving the mouse over the crate alone selects nothing; only the click below does.
    EXPECT_EQ(editor->Selected(), nullptr);
    WndProc(Platform::Message{Platform::MessageType::MouseDown, 0, 0});
    // A frame between down and up, so each is seen on its own frame.
    Frames(1);
    WndProc(Platform::Message{Platform::MessageType::MouseUp, 0, 0});
    Frames(1);
    EXPECT_EQ(editor->Selected(), crate);

    // Off again: a click chooses nothing and nothing is shown.
    Press(Vk::F2);
    // The selection is cleared by hand so that the click below, with the inspector off, is shown
    // to choose nothing.
    editor->Select(nullptr);
    WndProc(Platform::Message{Platform::MessageType::MouseDown, 0, 0});
    Frames(1);
    WndProc(Platform::Message{Platform::MessageType::MouseUp, 0, 0});
    Frames(1);
    EXPECT_EQ(editor->Selected(), nullptr);
}
