/*
 * Tests the Solid form through PlayerFixture, which advances the player with Step and counts
 * sounds with Plays. Covered are fall damage judged by the height above lastGroundY, the sleep at
 * the start of level 2 and its wake-up, and holding a crate with every way the hold ends. Also
 * covered are the timed Freeze and Shove gestures and their shared timer, walking, turning,
 * jumping, looking down, footsteps on a grille, the respawn effect, and sliding on a landed spit
 * patch. Most tests build a map with MakeMap, set the spawn point p in namedPoints and spawn
 * there. Some instead call the current form's HandleInput or Update once to test a single frame's
 * rule with hand-set contacts.
 */
#include "game/player/ZelPlayerSolid.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Timer.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/ContactBits.h"
#include "game/player/PlayerTest.h"
#include "platform/VirtualKeys.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
using PlayerTest::MakeMap;
using PlayerTest::PlayerFixture;

// The height fallen, whether touching down should kill, and how many PlayerLand thuds it should
// give.
struct FallCase
{
    float height;
    bool dies;
    int landSounds;
};

class SolidFallTest : public PlayerFixture, public ::testing::WithParamInterface<FallCase>
{
};
} // namespace

// The touch-down after a fall is judged by the height since the body last stood on something.
TEST_P(SolidFallTest, TouchDownAfterAFallKillsThudsOrJustLands)
{
    // The body is set at y -1000 with lastGroundY the given height above it, marked airborne and
    // given bottom contact, so one HandleInput judges the landing with no physics run.
    const FallCase& c = GetParam();
    player->Spawn(nullptr);
    BodyPlace().position = Vec3(0.0f, -1000.0f, 0.0f);
    player->lastGroundY = -1000.0f + c.height;
    Solid().airborne = true;
    player->bodyRigidBody->mapContactFlags = kContactBottom;

    player->CurrentForm().HandleInput();
    player->CurrentForm().HandleInput(); // a second grounded frame lands no twice

    // Whatever the outcome, airborne is cleared and lastGroundY is moved to the landing y.
    EXPECT_EQ(player->lifeState, c.dies ? LifeState::Dead : LifeState::Alive);
    EXPECT_EQ(Plays("PlayerDeath"), c.dies ? 1 : 0);
    EXPECT_EQ(Plays("PlayerLand"), c.landSounds);
    EXPECT_FALSE(Solid().airborne);
    EXPECT_EQ(player->lastGroundY, -1000.0f);
}

// The edges: up to 200 lands quietly, 201 to 350 thuds once, and 351 and above kills without a
// thud.
INSTANTIATE_TEST_SUITE_P(Heights, SolidFallTest,
                         ::testing::Values(FallCase{0, false, 0}, FallCase{200, false, 0},
                                           FallCase{201, false, 1}, FallCase{350, false, 1},
                                           FallCase{351, true, 0}, FallCase{800, true, 0}));

// In a walled shaft the body first drops from -500 to the floor without a thud. It is then
// respawned 300 and 400 above that floor: nothing may happen in the air, the 300 drop thuds once
// and lives, and the 400 drop dies without a thud.
TEST_F(PlayerFixture, DropsOntoTheFloorOfAShaftThudOrKillOnTouchDownOnly)
{
    Map* layer = MakeMap({"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}, 100.0f);
    layer->namedPoints["p"] = Vec3(200.0f, -500.0f, 0.0f);
    player->Spawn(layer);
    for (int frame = 0; frame < 30; ++frame)
    {
        Step(layer);
    }
    // Bottom contact must hold after 30 frames, or the floor y read next would not be the floor.
    ASSERT_TRUE((player->bodyRigidBody->mapContactFlags & kContactBottom) != 0);
    const float floorY = BodyPlace().position.y;
    ASSERT_EQ(Plays("PlayerLand"), 0) << "standing where it spawned";

    const struct
    {
        float height;
        bool dies;
    } drops[] = {{300.0f, false}, {400.0f, true}};
    for (const auto& drop : drops)
    {
        // Cleared before each respawn so Step moves physics again.
        haltPhysics = false;
        const int thuds = Plays("PlayerLand");
        layer->namedPoints["p"] = Vec3(200.0f, floorY + drop.height, 0.0f);
        player->Spawn(layer); // the fall is measured from here
        for (int frame = 0; frame < 100; ++frame)
        {
            Step(layer);
            if ((player->bodyRigidBody->mapContactFlags & kContactBottom) != 0)
            {
                break;
            }
            EXPECT_EQ(player->lifeState, LifeState::Alive) << "nothing happens in the air";
        }
        // Living cases run 20 more frames so the landing has finished; dying ones are judged at
        // contact.
        for (int frame = 0; frame < 20 && !drop.dies; ++frame)
        {
            Step(layer);
        }
        EXPECT_EQ(player->lifeState, drop.dies ? LifeState::Dead : LifeState::Alive) << drop.height;
        EXPECT_EQ(Plays("PlayerLand") - thuds, drop.dies ? 0 : 1) << drop.height;
    }
}

namespace
{
// Sets level 2 and introHidden, spawns on a floor and deactivates the body, so the tests see the
// sleep make it active again.
class SolidSleepTest : public PlayerFixture
{
protected:
    SolidSleepTest()
    {
        layer = MakeMap({".....", ".....", "#####"}, 100.0f);
        layer->namedPoints["p"] = Vec3(200.0f, -100.0f, 0.0f);
        Game().level = 2;
        player->Spawn(layer);
        Game().introHidden = true; // as the main game state's Init does in level 2
        player->body->SetActive(false);
    }

    // Sets both the platform key and the input system's anyKeyDown flag, so the press counts as
    // that key and as any key.
    void PressAnyKey(int key, bool down)
    {
        Platform::SetKeyDown(key, down);
        InputSystem::GetInstance()->anyKeyDown = down;
    }

    Map* layer = nullptr;
};
} // namespace

// Any key starts Recover and hides the sleep effect, and a change to the Liquid is refused while
// recovering. wokeUp follows about 135 frames later, clearing introHidden, the lock and the depth
// offset.
TEST_F(SolidSleepTest, SleepsLockedUntilAKeyThenWakesAfterRecover)
{
    Step(layer);
    EXPECT_EQ(Solid().CurrentAnimation(), "Sleep");
    EXPECT_TRUE(player->body->active) << "the sleeping body shows although the intro hides it";
    EXPECT_TRUE(player->inputLocked);
    EXPECT_EQ(player->cameraDepthOffset, -0.5f);
    EXPECT_TRUE(Solid().sleepEffect->active);
    EXPECT_TRUE(Solid().keyEffect->active);

    Platform::SetKeyDown(Vk::Right, true);
    for (int frame = 0; frame < 10; ++frame)
    {
        Step(layer);
    }
    EXPECT_EQ(BodyPlace().velocity.x, 0.0f) << "movement is locked while asleep";
    Platform::SetKeyDown(Vk::Right, false);

    PressAnyKey('X', true);
    Step(layer);
    EXPECT_EQ(Solid().CurrentAnimation(), "Recover");
    EXPECT_FALSE(Solid().sleepEffect->active);
    PressAnyKey('X', false);
    player->ChangeState(PlayerForm::Liquid, false, nullptr);
    EXPECT_EQ(player->formIndex, PlayerForm::Solid) << "no change while recovering";

    int frames = 0;
    while (!player->wokeUp && frames < 400)
    {
        Step(layer);
        ++frames;
    }
    // 15 steps of the frame timer (14 moves and the finishing one), each 9 frames of 20 ms.
    EXPECT_NEAR(frames, 15 * 9, 1);
    EXPECT_FALSE(Game().introHidden);
    EXPECT_FALSE(player->inputLocked);
    EXPECT_EQ(player->cameraDepthOffset, 0.0f);
}

// Escape counts as any key here yet leaves Sleep shown, and the input system no longer reports it
// triggered after the step.
TEST_F(SolidSleepTest, EscapeDoesNotWakeTheSleeperAndIsTakenFromOtherReaders)
{
    Step(layer);
    PressAnyKey(Vk::Escape, true);
    Step(layer);
    EXPECT_EQ(Solid().CurrentAnimation(), "Sleep");
    EXPECT_FALSE(InputSystem::GetInstance()->IsKeyTriggered(Vk::Escape)) << "the sleep took the press";
}

// With wokeUp already set, a respawn in level 2 skips the sleep, clears introHidden and leaves
// input unlocked.
TEST_F(SolidSleepTest, AWokenPlayerIsNotPutToSleepAgain)
{
    player->wokeUp = true;
    player->Spawn(layer);
    Step(layer);
    EXPECT_NE(Solid().CurrentAnimation(), "Sleep");
    EXPECT_FALSE(Game().introHidden);
    EXPECT_FALSE(player->inputLocked);
}

// Ten frames of Right then leave the x speed at 0 and inputLocked still true.
TEST_F(SolidSleepTest, AfterWakingALockSetLaterHoldsTheSolidStill)
{
    player->wokeUp = true;
    Step(layer);
    ASSERT_FALSE(Game().introHidden);
    player->inputLocked = true; // as a box spawn does
    Platform::SetKeyDown(Vk::Right, true);
    for (int frame = 0; frame < 10; ++frame)
    {
        Step(layer);
    }
    Platform::SetKeyDown(Vk::Right, false);
    EXPECT_TRUE(player->inputLocked);
    EXPECT_EQ(BodyPlace().velocity.x, 0.0f) << "the spawn's lock is not lifted by the finished wake-up";
}

namespace
{
// A crate the Solid can hold: a body of its own beside the player.
GameObject* MakeCrate()
{
    // A crate with a RigidBody at x 80; tests move it when they need it elsewhere.
    GameObject* crate = Factory::GetInstance()->Create<GameObject>();
    crate->objectName = "Crate";
    crate->AddComponent<RigidBody>();
    crate->SetPosition(80.0f, 0.0f, 0.0f);
    return crate;
}

// A named action on the player after which no crate may still be held.
struct LetGoCase
{
    const char* what;
    std::function<void(ZelPlayer&)> act;
};

class SolidLetGoTest : public PlayerFixture, public ::testing::WithParamInterface<LetGoCase>
{
};
} // namespace

// A crate held through a death, a respawn, a restart or a vent used to stay a rider of the body far away,
// and the Solid walked on at half speed.
TEST_P(SolidLetGoTest, HeldCrateIsLetGo)
{
    // Grabbing a second crate keeps the first and leaves one rider on the body.
    player->Spawn(nullptr);
    GameObject* crate = MakeCrate();
    GameObject* other = MakeCrate();
    player->forms[PlayerForm::Solid].Grab(crate);
    player->forms[PlayerForm::Solid].Grab(other);
    ASSERT_EQ(Solid().heldObject, crate) << "a second grab keeps the first crate";
    ASSERT_EQ(BodyPlace().riders.size(), 1u);

    GetParam().act(*player);

    // Each action must clear heldObject and leave no riders on the Solid body's Transform.
    EXPECT_EQ(Solid().heldObject, nullptr);
    EXPECT_TRUE(Solid().body->GetComponent<Transform>()->riders.empty());
}

// Each test is named by its case's what field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolidLetGoTest,
    ::testing::Values(LetGoCase{"release", [](ZelPlayer& p) { p.forms[PlayerForm::Solid].Release(); }},
                      LetGoCase{"deactivate", [](ZelPlayer& p) { p.forms[PlayerForm::Solid].Deactivate(); }},
                      LetGoCase{"spawn", [](ZelPlayer& p) { p.Spawn(nullptr); }},
                      LetGoCase{"deathAndSpawn",
                                [](ZelPlayer& p)
                                {
                                    p.Kill();
                                    p.Spawn(nullptr);
                                }},
                      LetGoCase{"teleport", [](ZelPlayer& p) { p.Teleport(Vec3(500.0f, 0.0f, 0.0f)); }},
                      LetGoCase{"changeForm",
                                [](ZelPlayer& p) { p.ChangeState(PlayerForm::Liquid, false, nullptr); }}),
    [](const ::testing::TestParamInfo<LetGoCase>& info) { return std::string(info.param.what); });

// Holding a crate halves horizontalRate from 200 to 100 and clears handsFree. A respawn restores
// 200 and handsFree.
TEST_F(PlayerFixture, HoldingHalvesTheWalkSpeedAndSpawnRestoresIt)
{
    Map* layer = MakeMap({".....", ".....", "#####"}, 100.0f);
    layer->namedPoints["p"] = Vec3(200.0f, -100.0f, 0.0f);
    player->Spawn(layer);
    player->forms[PlayerForm::Solid].Grab(MakeCrate());
    Step(layer);
    EXPECT_EQ(Solid().horizontalRate, 100.0f);
    EXPECT_FALSE(player->handsFree);
    player->Spawn(layer);
    Step(layer);
    EXPECT_EQ(Solid().horizontalRate, 200.0f);
    EXPECT_TRUE(player->handsFree);
}

namespace
{
// The Solid standing on a short floor, ready for gestures.
class SolidGestureTest : public PlayerFixture
{
protected:
    SolidGestureTest()
    {
        layer = MakeMap({".....", ".....", "#####"}, 100.0f);
        layer->namedPoints["p"] = Vec3(200.0f, -100.0f, 0.0f);
        player->Spawn(layer);
    }

    // Frames until the gesture lets go, at most limit.
    int FramesWhileBusy(int limit)
    {
        // Counts frames while busy, capped at limit so a stuck gesture cannot loop forever. The
        // frame that started the gesture is not counted.
        int frames = 0;
        while (Solid().busy && frames < limit)
        {
            Step(layer);
            ++frames;
        }
        return frames;
    }

    Map* layer = nullptr;
};
} // namespace

// A freeze request is taken at the next step: the flag is cleared, Freeze is shown and its sound
// played once, and the Solid stays busy about 50 frames. A shove then lasts about 30.
TEST_F(SolidGestureTest, FreezeAndShoveHoldTheBodyForTheirTimes)
{
    player->freezeRequested = true;
    Step(layer);
    EXPECT_EQ(Solid().CurrentAnimation(), "Freeze");
    EXPECT_FALSE(player->freezeRequested);
    EXPECT_EQ(Plays("Freeze"), 1);
    // 1.0 s of 20 ms frames, the first counted in the frame that started it.
    EXPECT_NEAR(1 + FramesWhileBusy(200), 50, 1);

    player->shoveRequested = true;
    Step(layer);
    EXPECT_EQ(Solid().CurrentAnimation(), "Shove");
    EXPECT_NEAR(1 + FramesWhileBusy(200), 30, 1);
}

// The shove is requested 25 frames into the freeze while it is still busy, and still lasts its own
// full 30 frames.
TEST_F(SolidGestureTest, ANewGestureStartsItsOwnTimeOver)
{
    player->freezeRequested = true;
    for (int frame = 0; frame < 25; ++frame)
    {
        Step(layer);
    }
    ASSERT_TRUE(Solid().busy);
    player->shoveRequested = true;
    Step(layer);
    EXPECT_NEAR(1 + FramesWhileBusy(200), 30, 1) << "the shove does not inherit the freeze's elapsed time";
}

// Each gesture used to add a timer that was never freed.
TEST_F(SolidGestureTest, GesturesReuseOneTimer)
{
    // The timer count is taken after the first shove. Six more gestures, alternating freeze and
    // shove, must not change it.
    player->shoveRequested = true;
    Step(layer);
    const std::size_t timers = Timer::GetInstance()->timers.size();
    for (int gesture = 0; gesture < 6; ++gesture)
    {
        (gesture % 2 == 0 ? player->freezeRequested : player->shoveRequested) = true;
        Step(layer);
        FramesWhileBusy(200);
    }
    EXPECT_EQ(Timer::GetInstance()->timers.size(), timers);
}

// Three shoves play CratePushStart each time and alternate PlayerShove1, PlayerShove2,
// PlayerShove1.
TEST_F(SolidGestureTest, ShoveSoundsAlternateAcrossTheRun)
{
    for (int shove = 0; shove < 3; ++shove)
    {
        player->shoveRequested = true;
        Step(layer);
        FramesWhileBusy(200);
    }
    EXPECT_EQ(Plays("CratePushStart"), 3);
    EXPECT_EQ(Plays("PlayerShove1"), 2);
    EXPECT_EQ(Plays("PlayerShove2"), 1);
}

namespace
{
// The Solid standing on a long floor, facing right.
class SolidMoveTest : public PlayerFixture
{
protected:
    // Thirty frames let the spawned body land before each test.
    SolidMoveTest()
    {
        layer = MakeMap({"..........", "..........", "##########"}, 100.0f);
        layer->namedPoints["p"] = Vec3(500.0f, -100.0f, 0.0f);
        player->Spawn(layer);
        for (int frame = 0; frame < 30; ++frame)
        {
            Step(layer);
        }
    }

    // Releases the key after the last frame without stepping again.
    void Hold(int key, int frames)
    {
        Platform::SetKeyDown(key, true);
        for (int frame = 0; frame < frames; ++frame)
        {
            Step(layer);
        }
        Platform::SetKeyDown(key, false);
    }

    Map* layer = nullptr;
};
} // namespace

// After ten frames of Right, one frame moves exactly 200*0.02 = 4. Left then sets turning with
// Turn shown and x unchanged until the turn ends about ten frames later. After that a frame moves
// -4 and the player faces left.
TEST_F(SolidMoveTest, RightWalksAtWalkSpeedAndLeftTurnsOnTheSpotFirst)
{
    ASSERT_FALSE(Solid().airborne);
    Hold(Vk::Right, 10);
    EXPECT_EQ(Solid().CurrentAnimation(), "Walk");
    // The walk speed is what the body moves by; friction only shows in the velocity left after a frame.
    float x = BodyPlace().position.x;
    Hold(Vk::Right, 1);
    EXPECT_NEAR(BodyPlace().position.x - x, 200.0f * 0.02f, 0.01f);

    Platform::SetKeyDown(Vk::Left, true);
    Step(layer);
    EXPECT_TRUE(Solid().turning);
    EXPECT_EQ(Solid().CurrentAnimation(), "Turn");
    const float turnX = BodyPlace().position.x;
    int frames = 1;
    while (Solid().turning && frames < 50)
    {
        Step(layer);
        ++frames;
        EXPECT_EQ(BodyPlace().position.x, turnX) << "stopped while turning";
    }
    // Three cells at 0.05 s: two moves and the finishing step of 3 frames of 20 ms each, seen a frame later.
    EXPECT_NEAR(frames, 3 * 3 + 1, 1);
    EXPECT_TRUE(Solid().facingLeft);
    x = BodyPlace().position.x;
    Step(layer);
    EXPECT_NEAR(BodyPlace().position.x - x, -200.0f * 0.02f, 0.01f);
    EXPECT_TRUE(player->facingLeft);
    Platform::SetKeyDown(Vk::Left, false);
}

// Space lifts the body with Jump shown. In the air, Left flips the facing at once without a turn
// and gives a negative x speed. The landing shows Land and plays no thud.
TEST_F(SolidMoveTest, SpaceJumpsAndInTheAirTheFacingFlipsAtOnce)
{
    Platform::SetKeyDown(Vk::Space, true);
    Step(layer);
    Platform::SetKeyDown(Vk::Space, false);
    EXPECT_TRUE(Solid().airborne);
    EXPECT_EQ(Solid().CurrentAnimation(), "Jump");
    Step(layer);
    EXPECT_GT(BodyPlace().position.y, -100.0f);

    Platform::SetKeyDown(Vk::Left, true);
    Step(layer);
    EXPECT_TRUE(Solid().facingLeft);
    EXPECT_FALSE(Solid().turning);
    EXPECT_LT(BodyPlace().velocity.x, 0.0f);
    Platform::SetKeyDown(Vk::Left, false);

    int frames = 0;
    while (Solid().airborne && frames < 200)
    {
        Step(layer);
        ++frames;
    }
    EXPECT_EQ(Solid().CurrentAnimation(), "Land");
    EXPECT_EQ(Plays("PlayerLand"), 0) << "a jump lands where it started";
}

// With a crate grabbed beside it, Space neither lifts the body nor gives it upward speed.
TEST_F(SolidMoveTest, NoJumpWhileHoldingACrate)
{
    GameObject* crate = Factory::GetInstance()->Create<GameObject>();
    crate->AddComponent<RigidBody>();
    crate->SetPosition(BodyPlace().position.x + 80.0f, BodyPlace().position.y, 0.0f);
    player->forms[PlayerForm::Solid].Grab(crate);
    Platform::SetKeyDown(Vk::Space, true);
    Step(layer);
    Platform::SetKeyDown(Vk::Space, false);
    EXPECT_FALSE(Solid().airborne);
    EXPECT_LE(BodyPlace().velocity.y, 0.0f);
}

namespace
{
// The body's bottom contact and airborne flag, the crate's vertical speed, and whether the hold
// should survive one HandleInput.
struct DropCase
{
    const char* what;
    bool grounded;
    bool airborne;
    float crateVelocityY;
    bool kept;
};

class SolidHeldCrateDropTest : public PlayerFixture, public ::testing::WithParamInterface<DropCase>
{
};
} // namespace

// The hold survives only with bottom contact and a crate speed of 0 in y. The airborne flag alone
// does not end it, as touchingDown shows, while a crate moving either way in y does.
TEST_P(SolidHeldCrateDropTest, TheCrateIsKeptOnlyWhileTheBodyStandsAndTheCrateStaysLevel)
{
    const DropCase& c = GetParam();
    player->Spawn(nullptr);
    GameObject* crate = MakeCrate();
    player->forms[PlayerForm::Solid].Grab(crate);
    Solid().airborne = c.airborne;
    player->bodyRigidBody->mapContactFlags = c.grounded ? kContactBottom : 0;
    crate->GetComponent<Transform>()->velocity.y = c.crateVelocityY;

    player->CurrentForm().HandleInput();

    EXPECT_EQ(Solid().heldObject, c.kept ? crate : nullptr);
    EXPECT_EQ(BodyPlace().riders.size(), c.kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolidHeldCrateDropTest,
                         ::testing::Values(DropCase{"standing", true, false, 0.0f, true},
                                           DropCase{"touchingDown", true, true, 0.0f, true},
                                           DropCase{"walkedOffAnEdge", false, false, 0.0f, false},
                                           DropCase{"inTheAir", false, true, 0.0f, false},
                                           DropCase{"crateFalling", true, false, -30.0f, false},
                                           DropCase{"crateLifted", true, false, 30.0f, false}),
                         [](const auto& info) { return std::string(info.param.what); });

namespace
{
// The crate's x (80 right or left), the body's map and body contact flags, and whether the hold
// should survive one Update.
struct WallCase
{
    const char* what;
    float crateOffset;
    int mapFlags;
    int bodyFlags;
    bool kept;
};

class SolidPullIntoWallTest : public PlayerFixture, public ::testing::WithParamInterface<WallCase>
{
};
} // namespace

// A wall on the side away from the crate ends the hold; one beyond the crate, or the crate itself
// touching the body, does not.
TEST_P(SolidPullIntoWallTest, AWallBehindTheBodyLetsTheCrateGo)
{
    const WallCase& c = GetParam();
    Game().level = 3; // a play level: in level 2 the Solid would sleep
    player->Spawn(nullptr);
    GameObject* crate = MakeCrate();
    crate->SetPosition(c.crateOffset, 0.0f, 0.0f);
    player->forms[PlayerForm::Solid].Grab(crate);
    player->bodyRigidBody->mapContactFlags = c.mapFlags;
    player->bodyRigidBody->bodyContactFlags = c.bodyFlags;

    // A single Update of the form decides the hold from the contact flags set above.
    player->CurrentForm().Update(nullptr);

    EXPECT_EQ(Solid().heldObject, c.kept ? crate : nullptr);
}

// Map contact on the side opposite the crate ends the hold. Contact on the crate's side, or only
// body contacts, leave it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolidPullIntoWallTest,
    ::testing::Values(WallCase{"pulledLeftIntoAWall", 80.0f, kContactLeft | kContactBottom, 0, false},
                      WallCase{"pulledRightIntoAWall", -80.0f, kContactRight | kContactBottom, 0, false},
                      WallCase{"wallBeyondACrateOnTheRight", 80.0f, kContactRight | kContactBottom, 0, true},
                      WallCase{"wallBeyondACrateOnTheLeft", -80.0f, kContactLeft | kContactBottom, 0, true},
                      WallCase{"crateTouchingTheBody", 80.0f, kContactBottom, kContactLeft | kContactRight,
                               true},
                      WallCase{"noWall", 80.0f, kContactBottom, 0, true}),
    [](const auto& info) { return std::string(info.param.what); });

namespace
{
// False for an unknown id as well as for a sound that is not playing.
bool Playing(const std::string& id)
{
    const SoundData* record = ZelSoundManager::GetInstance()->Find(id);
    return record != nullptr && record->playing;
}
} // namespace

// On the grille, ten walking frames start SolidMoveMetal once and not SolidMove. Off it, the metal
// loop stops and SolidMove starts, each loop played just once.
TEST_F(SolidMoveTest, FootstepsRingOnAGrilleAndSoundAsUsualOffIt)
{
    player->onGrille = true;
    Platform::SetKeyDown(Vk::Right, true);
    for (int frame = 0; frame < 10; ++frame)
    {
        Step(layer);
    }
    EXPECT_TRUE(Playing("SolidMoveMetal"));
    EXPECT_FALSE(Playing("SolidMove"));
    EXPECT_EQ(Plays("SolidMoveMetal"), 1) << "one loop for the whole walk";

    player->onGrille = false;
    for (int frame = 0; frame < 10; ++frame)
    {
        Step(layer);
    }
    Platform::SetKeyDown(Vk::Right, false);
    EXPECT_TRUE(Playing("SolidMove"));
    EXPECT_FALSE(Playing("SolidMoveMetal")) << "the grille's loop ends where the floor begins";
    EXPECT_EQ(Plays("SolidMove"), 1);
    EXPECT_EQ(Plays("SolidMoveMetal"), 1);
}

// Down while walking stops SolidMove and shows Idle-Look with the body still. About 33 frames
// later Look takes over and holds for thirty more frames with x unchanged.
TEST_F(SolidMoveTest, DownStopsTheWalkThenLooksDownAndKeepsLooking)
{
    Platform::SetKeyDown(Vk::Right, true);
    for (int frame = 0; frame < 5; ++frame)
    {
        Step(layer);
    }
    ASSERT_TRUE(Playing("SolidMove"));

    Platform::SetKeyDown(Vk::Down, true); // Right is still held: Down comes first
    Step(layer);
    EXPECT_FALSE(Playing("SolidMove"));
    EXPECT_EQ(Solid().CurrentAnimation(), "Idle-Look");
    const float x = BodyPlace().position.x;
    int frames = 1;
    while (Solid().CurrentAnimation() == "Idle-Look" && frames < 100)
    {
        Step(layer);
        ++frames;
        EXPECT_EQ(BodyPlace().position.x, x) << "stands still while looking";
    }
    // Four frames of 0.15 s: three moves and the finishing step of 8 frames of 20 ms, seen a frame later.
    EXPECT_NEAR(frames, 4 * 8 + 1, 1);
    EXPECT_EQ(Solid().CurrentAnimation(), "Look");
    for (int frame = 0; frame < 30; ++frame)
    {
        Step(layer);
    }
    EXPECT_EQ(Solid().CurrentAnimation(), "Look");
    EXPECT_EQ(BodyPlace().position.x, x);
    Platform::SetKeyDown(Vk::Down, false);
    Platform::SetKeyDown(Vk::Right, false);
}

namespace
{
enum class Stance
{
    Standing,
    Holding,
    InTheAir
};

struct LookCase
{
    const char* what;
    Stance stance;
    bool looks;
};

// Builds on SolidMoveTest, so each case starts standing on the long floor.
class SolidLookTest : public SolidMoveTest, public ::testing::WithParamInterface<LookCase>
{
};
} // namespace

// Only a Solid standing with its hands free looks down; holding a crate or in the air Down does nothing.
TEST_P(SolidLookTest, DownLooksOnlyStandingWithFreeHands)
{
    // The crate's gravity is off so it stays level beside the body. Twenty-five frames let the
    // grab finish before Down is pressed.
    if (GetParam().stance == Stance::Holding)
    {
        GameObject* crate = MakeCrate();
        crate->GetComponent<RigidBody>()->gravityOn = false;
        crate->SetPosition(BodyPlace().position.x + 80.0f, BodyPlace().position.y, 0.0f);
        player->forms[PlayerForm::Solid].Grab(crate);
        for (int frame = 0; frame < 25; ++frame) // the grab gesture
        {
            Step(layer);
        }
        ASSERT_EQ(Solid().heldObject, crate);
    }
    // One frame of Space and one more step leave the Solid in the air when Down is held.
    if (GetParam().stance == Stance::InTheAir)
    {
        Hold(Vk::Space, 1);
        Step(layer);
    }
    // Three frames of Down; only the standing case should show Idle-Look.
    Hold(Vk::Down, 3);
    EXPECT_EQ(Solid().CurrentAnimation() == "Idle-Look", GetParam().looks) << Solid().CurrentAnimation();
}

INSTANTIATE_TEST_SUITE_P(Cases, SolidLookTest,
                         ::testing::Values(LookCase{"standing", Stance::Standing, true},
                                           LookCase{"holding", Stance::Holding, false},
                                           LookCase{"inTheAir", Stance::InTheAir, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Dead and brought back as the game keys do it: at the respawn point, hidden until the effect has run.
TEST_F(SolidMoveTest, TheRespawnEffectRisesAboveTheBodyFacingItsWayThenTheBodyShows)
{
    // Fifteen frames of Left finish the turn, so the respawn starts facing left.
    Platform::SetKeyDown(Vk::Left, true);
    for (int frame = 0; frame < 15; ++frame)
    {
        Step(layer);
    }
    Platform::SetKeyDown(Vk::Left, false);
    ASSERT_TRUE(Solid().facingLeft);
    player->cameraDepthOffset = -0.5f; // as the death left it
    player->Teleport(Vec3(300.0f, -100.0f, 0.0f));
    player->lifeState = LifeState::Respawning;
    player->body->hidden = true;

    // The first respawning step makes the effect active 40 above the teleport point, mirrored for
    // the left facing, and plays Respawn once. It also leaves the body inactive, clears the camera
    // depth offset and sets lastGroundY to the new y.
    Step(layer);
    GameObject* effect = Solid().respawnEffect;
    EXPECT_TRUE(effect->active);
    EXPECT_FALSE(player->body->active);
    EXPECT_EQ(effect->GetComponent<Transform>()->position, Vec3(300.0f, -60.0f, 0.0f));
    EXPECT_TRUE(effect->GetComponent<SpriteAnim>()->flipX);
    EXPECT_EQ(Plays("Respawn"), 1);
    EXPECT_EQ(player->cameraDepthOffset, 0.0f);
    EXPECT_EQ(player->lastGroundY, -100.0f);

    int frames = 1;
    // About 125 frames later the player is alive, the effect is off, the body is active and shown,
    // and Respawn has not played again.
    while (player->lifeState == LifeState::Respawning && frames < 300)
    {
        Step(layer);
        ++frames;
    }
    // 25 cells of 0.09 s, each shown for 5 frames of 20 ms.
    EXPECT_NEAR(frames, 25 * 5, 2);
    EXPECT_EQ(player->lifeState, LifeState::Alive);
    EXPECT_FALSE(effect->active);
    EXPECT_TRUE(player->body->active);
    EXPECT_FALSE(player->body->hidden);
    EXPECT_EQ(Plays("Respawn"), 1);
}

namespace
{
// A room eleven cells wide with a floor of ice from wall to wall; the Solid stands at its left end,
// facing right.
class SolidSlideTest : public PlayerFixture
{
protected:
    // Level 3 keeps the Solid from sleeping. After landing, two spit pieces are marked as a landed
    // patch from x 100 to 1000 at y -240, under most of the floor.
    SolidSlideTest()
    {
        Game().level = 3;
        layer = MakeMap({"############", "#..........#", "#..........#", "############"}, 100.0f);
        layer->namedPoints["p"] = Vec3(200.0f, -200.0f, 0.0f);
        player->Spawn(layer);
        for (int frame = 0; frame < 30; ++frame)
        {
            Step(layer);
        }
        // The landed patch as the player measures it: its two end pieces on the floor.
        player->spitLanded = true;
        player->spitLeftmost = player->spitPieces[0];
        player->spitRightmost = player->spitPieces[1];
        player->spitLeftmost->SetPosition(100.0f, -240.0f, 0.0f);
        player->spitRightmost->SetPosition(1000.0f, -240.0f, 0.0f);
    }

    // Frames with one key down (0 for none); the x moved in each.
    std::vector<float> Moves(int key, int frames)
    {
        // Records each frame's x change, then releases the key.
        if (key != 0)
        {
            Platform::SetKeyDown(key, true);
        }
        std::vector<float> moves;
        for (int frame = 0; frame < frames; ++frame)
        {
            const float x = BodyPlace().position.x;
            Step(layer);
            moves.push_back(BodyPlace().position.x - x);
        }
        if (key != 0)
        {
            Platform::SetKeyDown(key, false);
        }
        return moves;
    }

    Map* layer = nullptr;
};
} // namespace

// Two frames of Right start a slide with slideDirection 2. For ten frames each of along, against
// and no key, every frame moves +4 while the facing, slideDirection and Slide all stay. It then
// runs until the x speed is 0, stopping 25 short of the wall at 1050, with slideDirection -1 and
// Idle shown.
TEST_F(SolidSlideTest, ASlideKeepsItsFirstDirectionAndSpeedUntilAWall)
{
    Moves(Vk::Right, 2);
    ASSERT_TRUE(Solid().sliding);
    ASSERT_EQ(Solid().CurrentAnimation(), "Slide");
    EXPECT_EQ(ZelPlayerSolid::slideDirection, 2);

    const struct
    {
        const char* what;
        int key;
    } phases[] = {{"along", Vk::Right}, {"against", Vk::Left}, {"let go", 0}};
    for (const auto& phase : phases)
    {
        for (float moved : Moves(phase.key, 10))
        {
            EXPECT_NEAR(moved, 200.0f * 0.02f, 0.01f) << phase.what;
        }
        EXPECT_FALSE(Solid().facingLeft) << phase.what;
        EXPECT_EQ(ZelPlayerSolid::slideDirection, 2) << phase.what;
        EXPECT_EQ(Solid().CurrentAnimation(), "Slide") << phase.what;
    }

    int frames = 0;
    while (BodyPlace().velocity.x != 0.0f && frames < 300)
    {
        Step(layer);
        ++frames;
    }
    EXPECT_NEAR(BodyPlace().position.x, 1050.0f - 25.0f, 1.0f) << "against the right wall";
    EXPECT_EQ(ZelPlayerSolid::slideDirection, -1);
    EXPECT_EQ(Solid().CurrentAnimation(), "Idle");
}

// A slide stopped by a wall is over: the next one may take the other way.
TEST_F(SolidSlideTest, AfterAWallANewSlideMayTakeTheOtherWay)
{
    // Three hundred frames of Right reach the wall and two idle frames let it rest. Left then
    // faces left and slides at -4 a frame with slideDirection 1.
    Moves(Vk::Right, 300);
    Moves(0, 2);
    ASSERT_NEAR(BodyPlace().position.x, 1050.0f - 25.0f, 1.0f) << "against the right wall";
    const std::vector<float> moves = Moves(Vk::Left, 20);
    EXPECT_TRUE(Solid().facingLeft);
    EXPECT_EQ(ZelPlayerSolid::slideDirection, 1);
    EXPECT_EQ(Solid().CurrentAnimation(), "Slide");
    EXPECT_NEAR(moves.back(), -200.0f * 0.02f, 0.01f) << "sliding left at walk speed";
}

// A prompt shown before the grab is hidden at the next step. ShowPrompt while holding shows
// nothing and leaves shownPrompt null. After Release and a step, prompts show again.
TEST_F(SolidMoveTest, NoPromptShowsWhileACrateIsHeld)
{
    player->ShowPrompt(0);
    ASSERT_TRUE(player->prompts[0]->active);
    GameObject* crate = MakeCrate();
    crate->GetComponent<RigidBody>()->gravityOn = false; // stays level beside the body
    crate->SetPosition(BodyPlace().position.x + 80.0f, BodyPlace().position.y, 0.0f);
    player->forms[PlayerForm::Solid].Grab(crate);

    Step(layer);
    EXPECT_FALSE(player->prompts[0]->active) << "the shown prompt goes";
    // The interaction rules run after the player in a frame: what they ask for would be drawn.
    player->ShowPrompt(1);
    ASSERT_EQ(Solid().heldObject, crate);
    EXPECT_FALSE(player->prompts[1]->active) << "none comes while holding";
    EXPECT_EQ(player->shownPrompt, nullptr);

    player->forms[PlayerForm::Solid].Release();
    Step(layer);
    player->ShowPrompt(0);
    EXPECT_TRUE(player->prompts[0]->active) << "prompts come back once the crate is let go";
}
