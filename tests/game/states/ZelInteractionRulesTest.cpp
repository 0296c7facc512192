// The interaction pass played frame by frame on the rule levels of tests/game/states/levels (all on the
// floor of the test level, whose top is at y -608): vents (10, 11), fire, fans and gas traps (12), a
// crate, a grille and a map-alpha zone (13), a checkpoint, an exit, a fire and sound emitters (16), a crate
// left behind a vent into a rock layer (17).
#include "LevelRun.h"
#include "engine/audio/SoundData.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/audio/ZelRegionalSound.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelCheckptLogic.h"
#include "game/objects/ZelCrateFreezeLogic.h"
#include "game/objects/ZelDeathLogic.h"
#include "game/objects/ZelFireLogic.h"
#include "game/objects/ZelForceLogic.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayerBase.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/ZelCutScene.h"
#include "platform/VirtualKeys.h"
#include <cmath>
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Level numbers passed to EnterLevel and used to index ObjectsOf, LayersOf and BodiesOf. Level 17
// is also taken over by the loader-report test, which writes its own MapData_17 and LevelData_17
// before entering it.
constexpr int kVentLevel = 10;
constexpr int kPairLevel = 11;
constexpr int kHazardLevel = 12;
constexpr int kCrateLevel = 13;
constexpr int kRouteLevel = 16;
constexpr int kDeepRockLevel = 17; // a crate, and a vent pair whose far end lies in a layer of solid rock
// Frames run after entering a level or moving the player, so bodies come to rest before anything
// is checked.
constexpr int kSettleFrames = 25;
// Row 10's top. A body rests with its centre half its height above this line: the Solid's 50 gives
// -558 and the Liquid's 25 gives -583, the heights the tests teleport to and expect.
constexpr float kFloorTop = -608.0f;

// Fixture for the rule levels. Each test enters a level, places the player with MoveTo, runs a few
// frames and reads the state the interaction pass left behind.
class RulesRun : public StatesTest::LevelRun
{
protected:
    // The vent table is reset in both the constructor and the destructor, so a test never sees
    // vents registered by levels another test entered.
    RulesRun() { ZelVentLogic::ResetVentTable(); }
    ~RulesRun() override { ZelVentLogic::ResetVentTable(); }

    // Enters the level at its default spawn and lets the player settle.
    void Enter(int level)
    {
        EnterLevel(level);
        Frames(kSettleFrames);
    }
    // Holds the key for exactly one frame. The release is only seen on the frame after.
    void Press(int key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
    }
    // Runs one more frame after the press before checking the form. The ASSERT only leaves this
    // helper, so a test that calls it goes on after a failed change.
    void ChangeForm(int key, int form)
    {
        Press(key);
        Frames(1);
        ASSERT_EQ(player->formIndex, form);
    }
    // Zeroing the velocity keeps the speed the body had before the teleport from carrying it away
    // from the new place.
    void MoveTo(const Vec3& at)
    {
        player->Teleport(at);
        player->body->GetComponent<Transform>()->velocity = Vec3();
    }
    // at() throws on an index past the level's object list rather than reading beyond it.
    GameObject* Object(int level, int index) const { return game->ObjectsOf(level).at(index); }
    // Returns a reference, so it follows the object's later moves. Tests copy it into a Vec3 where
    // they need the position at one moment.
    static const Vec3& At(const GameObject* object) { return object->GetComponent<Transform>()->position; }
    // Name of the sprite sequence the object's SpritesHandler is showing.
    static const std::string& Showing(const GameObject* object)
    {
        return object->GetComponent<SpritesHandler>()->currentName;
    }
    // Spit pieces lying flat under the object, as a landed throw leaves them.
    void LayIceUnder(const GameObject* object)
    {
        const Vec3 at = At(object);
        player->spitPieces[0]->GetComponent<Transform>()->position = Vec3(at.x - 20.0f, at.y, at.z);
        player->spitPieces[1]->GetComponent<Transform>()->position = Vec3(at.x + 20.0f, at.y, at.z);
        player->spitLeftmost = player->spitPieces[0];
        player->spitRightmost = player->spitPieces[1];
        player->spitMeasured = true;
    }
    // Force the last pass put on the player's body. It is read with haltPhysics set, so no step
    // changes it before the check.
    Vec3 PlayerForce() const { return player->bodyRigidBody->force; }
    // False both when no sound of that id is known and when it is known but stopped.
    bool Playing(const std::string& id) const
    {
        const SoundData* record = ZelSoundManager::GetInstance()->Find(id);
        return record != nullptr && record->playing;
    }
};
} // namespace

TEST_F(RulesRun, VentsPairWithinTheirOwnLevelAndAnOddOneIsReportedAndLeadsNowhere)
{
    // The capture starts before the level is entered, so the loader's report on the lone vent is
    // caught.
    CoreTest::LogCapture log;
    Enter(kVentLevel);
    auto vent = [&](int level, int i) { return Object(level, i)->GetComponent<ZelVentLogic>(); };
    // Level 10 holds three vents. The first two are linked to each other and the third is left
    // without a partner.
    EXPECT_EQ(vent(kVentLevel, 0)->linkedVent, vent(kVentLevel, 1));
    EXPECT_EQ(vent(kVentLevel, 1)->linkedVent, vent(kVentLevel, 0));
    EXPECT_EQ(vent(kVentLevel, 2)->linkedVent, nullptr);
    // The report names the level file and the third record, the one that found no partner.
    EXPECT_NE(log.Text().find("LevelData_10.txt\": record 3 (\"Vent\")"), std::string::npos) << log.Text();

    Enter(kPairLevel);
    EXPECT_EQ(vent(kPairLevel, 0)->linkedVent, vent(kPairLevel, 1));
    EXPECT_EQ(vent(kPairLevel, 1)->linkedVent, vent(kPairLevel, 0));
    // Entering level 11 pairs its own two vents and does not hand its vents to level 10's lone
    // one.
    EXPECT_EQ(vent(kVentLevel, 2)->linkedVent, nullptr);
    // Level 11 adds no report, so the single line is still level 10's.
    EXPECT_EQ(log.LineCount(), 1) << log.Text();

    // Up at the lone vent does nothing.
    ChangeForm('S', PlayerForm::Liquid);
    // Entering the vent level again, the form is changed to Liquid afresh before the check.
    Enter(kVentLevel);
    ChangeForm('S', PlayerForm::Liquid);
    // x 1536 is where this test expects the lone vent to stand.
    MoveTo(Vec3(1536.0f, -540.0f, 0.0f));
    Frames(kSettleFrames);
    const Vec3 before = BodyPosition();
    Press(Vk::Up);
    // With no partner, Up leaves x unchanged and the depth at 0, so the player is not sent to
    // another layer.
    EXPECT_NEAR(BodyPosition().x, before.x, 1.0f);
    EXPECT_FLOAT_EQ(BodyPosition().z, 0.0f);
}

TEST_F(RulesRun, UpAsLiquidAtAVentPutsThePlayerAtItsPartnerOnItsLayerAndEndsAThrow)
{
    Enter(kVentLevel);
    ChangeForm('S', PlayerForm::Liquid);
    // x 640, at the first vent, a little above the floor so the Liquid settles onto it.
    MoveTo(Vec3(640.0f, -540.0f, 0.0f));
    Frames(kSettleFrames);
    ASSERT_EQ(game->currentLayer, game->LayersOf(kVentLevel)[0]);
    // Flags of a landed throw, set here so the test can see the vent passage clear them.
    player->spitActive = true;
    player->spitLanded = true;

    Press(Vk::Up);
    const Vec3 at = BodyPosition();
    // The Liquid is placed at the partner vent, which stands at x 1280.
    EXPECT_FLOAT_EQ(at.x, 1280.0f);
    // At the partner's centre the Liquid's bottom would be 9 below the floor's top (-608): it ends the
    // frame on the floor.
    EXPECT_FLOAT_EQ(at.y, -583.0f);
    // The partner lies at depth -1, and the current layer becomes the level's second layer.
    EXPECT_FLOAT_EQ(at.z, -1.0f);
    EXPECT_EQ(game->currentLayer, game->LayersOf(kVentLevel)[1]);
    EXPECT_FALSE(player->spitActive);
    EXPECT_FALSE(player->spitLanded);
    EXPECT_EQ(player->gasMeter, player->gasMeterMax);
}

TEST_F(RulesRun, ACrateLeftOnTheLayerTheVentLeadsAwayFromStaysWhereItRests)
{
    Enter(kDeepRockLevel);
    const GameObject* crate = Object(kDeepRockLevel, 0);
    const Vec3 resting = At(crate);
    // The crate is 64 tall, so at rest its centre is 32 above the floor's top.
    ASSERT_NEAR(resting.y, kFloorTop + 32.0f, 1.0f);
    ChangeForm('S', PlayerForm::Liquid);
    // x 704 is where this test expects the vent to stand.
    MoveTo(Vec3(704.0f, -580.0f, 0.0f));
    Frames(kSettleFrames);

    Press(Vk::Up);
    ASSERT_FLOAT_EQ(BodyPosition().z, -1.0f);
    ASSERT_EQ(game->currentLayer, game->LayersOf(kDeepRockLevel)[1]);
    // The frames after the passage are on the rock layer. The crate must keep its place within one
    // unit in x and y.
    Frames(kSettleFrames);
    // The rock layer's cells would throw the crate out of every cell it overlaps.
    EXPECT_NEAR(At(crate).x, resting.x, 1.0f);
    EXPECT_NEAR(At(crate).y, resting.y, 1.0f);
}

TEST_F(RulesRun, FireKillsTheSolidButNotTheLiquid)
{
    Enter(kHazardLevel);
    // -558 puts the Solid's feet on the floor, inside the fire at x 640. Three frames are enough
    // for the contact to kill it.
    MoveTo(Vec3(640.0f, -558.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(player->lifeState, LifeState::Dead);

    Enter(kHazardLevel);
    // Re-entering the level brings the player back alive before the Liquid is tried.
    ASSERT_EQ(player->lifeState, LifeState::Alive);
    ChangeForm('S', PlayerForm::Liquid);
    // The Liquid stands in the same fire for the full settle time and lives.
    MoveTo(Vec3(640.0f, -570.0f, 0.0f));
    Frames(kSettleFrames);
    EXPECT_EQ(player->lifeState, LifeState::Alive);
}

TEST_F(RulesRun, IceUnderAFireEndsItOnceItsBoxGoesAtOnceAndARevisitLightsItAgain)
{
    Enter(kHazardLevel);
    GameObject* fire = Object(kHazardLevel, 0);
    BoundingBox* box = fire->GetComponent<BoundingBox>();
    ASSERT_EQ(Showing(fire), "FireNormal");
    LayIceUnder(fire);

    // On the first frame with ice under it, the fire switches to its ending sequence while its box
    // is still enabled.
    Frames(1);
    EXPECT_EQ(Showing(fire), "FireEnding");
    EXPECT_TRUE(box->enabled);
    Frames(1);
    // From the second frame on, the box no longer stops bodies, though the fire object stays
    // active until the ending runs out.
    EXPECT_FALSE(box->enabled) << "bodies pass from the fire's first update on";
    EXPECT_TRUE(fire->active);
    // The ending (10 cells of 0.1 s) advances by the fire's own update and by the rule's call.
    const int frames = FramesUntil([&] { return !fire->active; }, 100);
    // The ending is ten cells of 0.1 s, one second in all. With frames of 0.02 s (the step used by
    // halfStep below), one advance a frame would take 50 frames. Two advances a frame take about
    // 25, inside these bounds.
    EXPECT_GE(frames, 10);
    EXPECT_LT(frames, 50);

    // The ice is taken away first. Otherwise the relit fire would be put out again on the first
    // frame of the revisit.
    player->spitLeftmost = player->spitRightmost = nullptr;
    Enter(kHazardLevel);
    // The revisit restores the fire's active flag, its box and its normal sequence.
    EXPECT_TRUE(fire->active);
    EXPECT_TRUE(box->enabled);
    EXPECT_EQ(Showing(fire), "FireNormal");
    // A Solid walking into it dies again.
    MoveTo(Vec3(640.0f, -558.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(player->lifeState, LifeState::Dead);
}

TEST_F(RulesRun, FansPushTheGasByItsDistanceFromTheUpwindEdgeAndGasTrapsPullItIn)
{
    struct Case
    {
        const char* name;
        Vec3 at;
        Vec3 force;
    };
    // The fan blows up (0, 1, 0) x 2 from its bottom edge at y -350; the trap at (1280, -300, 0) pulls
    // with 75 x min(3, 40000 / d^2) from closer than 200; the trap at (1600, -300, -1) is on another depth.
    const std::vector<Case> cases = {
        {"gas 100 above the fan's edge", Vec3(960.0f, -250.0f, 0.0f), Vec3(0.0f, 200.0f, 0.0f)},
        {"gas at the fan's centre", Vec3(960.0f, -300.0f, 0.0f), Vec3(0.0f, 100.0f, 0.0f)},
        {"gas 100 from the trap", Vec3(1180.0f, -300.0f, 0.0f), Vec3(225.0f, 0.0f, 0.0f)},
        {"gas 200 from the trap", Vec3(1080.0f, -300.0f, 0.0f), Vec3()},
        {"gas by a trap on another depth", Vec3(1500.0f, -300.0f, 0.0f), Vec3()},
    };
    Enter(kHazardLevel);
    ChangeForm('D', PlayerForm::Gas);
    haltPhysics = true; // the bodies hold still: the forces of one pass can be read off exactly
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MoveTo(c.at);
        // Two frames let one full interaction pass run at the new place before the force is read.
        Frames(2);
        ASSERT_EQ(player->formIndex, PlayerForm::Gas);
        EXPECT_NEAR(PlayerForce().x, c.force.x, 1e-2f);
        EXPECT_NEAR(PlayerForce().y, c.force.y, 1e-2f);
        EXPECT_EQ(player->lifeState, LifeState::Alive);
    }
    // Right on the trap: no pull (no direction), and the trap kills the Gas.
    MoveTo(Vec3(1280.0f, -300.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(PlayerForce().IsZero());
    EXPECT_TRUE(std::isfinite(BodyPosition().x) && std::isfinite(BodyPosition().y));
    EXPECT_EQ(player->lifeState, LifeState::Dead);
}

TEST_F(RulesRun, TheSolidStandsOnACrateGrabsItPushesAndPullsAtHalfSpeedAndShovesIt)
{
    Enter(kCrateLevel);
    GameObject* crate = Object(kCrateLevel, 0);
    // The crate's top is its centre plus half its 64 height, which is -544 on this floor.
    const float crateTop = At(crate).y + 32.0f;
    ASSERT_NEAR(crateTop, kFloorTop + 64.0f, 0.5f);
    MoveTo(Vec3(640.0f, crateTop + 80.0f, 0.0f));
    Frames(kSettleFrames);
    // The Solid's centre rests 50 above the crate's top, less one unit.
    EXPECT_NEAR(BodyPosition().y, crateTop + 50.0f - 1.0f, 1.0f) << "standing on the crate";
    // Bit 8 of the body-contact flags is set by standing on the crate rather than on the map.
    EXPECT_NE(player->bodyRigidBody->bodyContactFlags & 8, 0);

    // Beside it on the left, facing it.
    MoveTo(Vec3(640.0f - 32.0f - 25.0f - 1.0f, kFloorTop + 50.0f, 0.0f));
    Frames(kSettleFrames);
    ASSERT_FALSE(player->facingLeft);
    Press(Vk::Up);
    // The Solid entry of the form table is cast to read what it holds.
    auto* solid = static_cast<ZelPlayerSolid*>(player->forms[PlayerForm::Solid].Form());
    ASSERT_EQ(solid->heldObject, crate);

    // After the push stance (one "Idle-Push" run) the pair moves at half the walking speed.
    const float halfStep = solid->baseWalkSpeed * 0.5f * 0.02f;
    Key(Vk::Right, true);
    // The first 30 frames cover the push stance and the start of the move. Only the next 10 frames
    // are measured.
    Frames(30);
    const float pushedFrom = At(crate).x;
    Frames(10);
    Key(Vk::Right, false);
    EXPECT_NEAR(At(crate).x - pushedFrom, 10 * halfStep, 0.5f) << "pushed";
    // Five frames with no key let the pair come to a stop before the pull.
    Frames(5);
    Key(Vk::Left, true);
    Frames(30);
    const float pulledFrom = At(crate).x;
    Frames(10);
    Key(Vk::Left, false);
    EXPECT_NEAR(At(crate).x - pulledFrom, -10 * halfStep, 0.5f) << "pulled";
    Frames(5);

    // A second Up drops the crate, and the hands must be free before the shove.
    Press(Vk::Up); // let go
    Frames(kSettleFrames);
    ASSERT_EQ(solid->heldObject, nullptr);
    ASSERT_TRUE(player->handsFree);
    const float shovedFrom = At(crate).x;
    Press('F');
    Frames(10);
    // 'F' sends the crate more than 10 units to the right within ten frames. Over the whole test
    // the push-start sound plays once.
    EXPECT_GT(At(crate).x, shovedFrom + 10.0f) << "shoved away from the player";
    EXPECT_EQ(PlaysOf("CratePushStart").size(), 1u);
}

TEST_F(RulesRun, TheLiquidFallsThroughAGrilleOnlyWhileSpaceIsHeldAndTheSolidStandsOnIt)
{
    Enter(kCrateLevel);
    // The grille's top is 32 above the floor's top.
    const float grilleTop = kFloorTop + 32.0f;
    MoveTo(Vec3(1216.0f, grilleTop + 60.0f, 0.0f));
    Frames(kSettleFrames);
    // The Solid rests on the grille, 50 above its top less one unit, and is flagged as on it.
    EXPECT_NEAR(BodyPosition().y, grilleTop + 50.0f - 1.0f, 1.0f);
    EXPECT_TRUE(player->onGrille);

    ChangeForm('S', PlayerForm::Liquid);
    MoveTo(Vec3(1216.0f, grilleTop + 40.0f, 0.0f));
    Frames(kSettleFrames);
    // Without Space the Liquid also rests on it, 25 above the top less one unit.
    EXPECT_NEAR(BodyPosition().y, grilleTop + 25.0f - 1.0f, 1.0f) << "standing on the grille";
    Key(Vk::Space, true);
    Frames(kSettleFrames);
    Key(Vk::Space, false);
    // Holding Space for the settle time takes the Liquid below the grille's top.
    EXPECT_LT(BodyPosition().y, grilleTop) << "fallen through";
}

TEST_F(RulesRun, TouchingAMapAlphaZoneSetsTheFlagUntilThePlayerLeavesIt)
{
    Enter(kCrateLevel);
    // x 1536 is inside the map-alpha zone and x 256 is outside it. Two frames after each move, the
    // flag follows.
    MoveTo(Vec3(1536.0f, kFloorTop + 50.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(mapAlphaActive);
    MoveTo(Vec3(256.0f, kFloorTop + 50.0f, 0.0f));
    Frames(2);
    EXPECT_FALSE(mapAlphaActive);
}

TEST_F(RulesRun, ACheckpointMovesTheRespawnPointEveryFrameAndSoundsOnce)
{
    Enter(kRouteLevel);
    GameObject* checkpoint = Object(kRouteLevel, 0);
    MoveTo(Vec3(640.0f, kFloorTop + 50.0f, 0.0f));
    // Three frames of touching set the respawn point to the checkpoint's position and light it.
    Frames(3);
    EXPECT_EQ(game->respawnPoint, At(checkpoint));
    EXPECT_TRUE(checkpoint->GetComponent<ZelCheckptLogic>()->reached);
    EXPECT_EQ(Showing(checkpoint), "Activated");
    // Moving the offset while the player still touches the checkpoint shows the respawn point is
    // rewritten on later frames too. The sound still plays only once.
    checkpoint->GetComponent<ZelCheckptLogic>()->offset = Vec3(0.0f, 50.0f, 0.0f);
    Frames(3);
    EXPECT_EQ(game->respawnPoint, At(checkpoint) + Vec3(0.0f, 50.0f, 0.0f));
    EXPECT_EQ(PlaysOf("CheckPoint").size(), 1u);
}

TEST_F(RulesRun, AnEmitterPlaysItsLoopWithinItsRadiusAndTheSweepStopsItWhenNoneClaimsIt)
{
    Enter(kRouteLevel);
    EXPECT_FALSE(Playing("Bubbling"));
    // One emitter in range is enough, though the other of the same id is out of range.
    MoveTo(Vec3(1000.0f, kFloorTop + 50.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(Playing("Bubbling"));
    Frames(5);
    // Further frames in range keep the one loop playing and start no new one.
    EXPECT_EQ(PlaysOf("Bubbling").size(), 1u) << "one loop, not a new one per frame";
    MoveTo(Vec3(256.0f, kFloorTop + 50.0f, 0.0f));
    Frames(2);
    EXPECT_FALSE(Playing("Bubbling"));
    // Another depth stops it as well.
    MoveTo(Vec3(1152.0f, kFloorTop + 50.0f, 0.0f));
    Frames(2);
    ASSERT_TRUE(Playing("Bubbling"));
    MoveTo(Vec3(1152.0f, kFloorTop + 50.0f, -1.0f));
    Frames(1);
    EXPECT_FALSE(Playing("Bubbling"));
}

TEST_F(RulesRun, AnExitLoadsItsLevelOnceTheFadeIsOpaqueAndARevisitPutsEverythingBack)
{
    // The exit's SceneLogic record carries 9 and 1, the level and spawn index the test expects
    // after touching it.
    resources.Write("Objects/TestExit.txt", "GameObject LevelExit null 1 0\nRigidBody 0 0 0 0 0 0 0 0\n"
                                            "SceneLogic 9 1\n");
    Enter(kRouteLevel);
    GameObject* checkpoint = Object(kRouteLevel, 0);
    // Object 2 of the route level is its fire. Sixty frames with ice under it are enough for the
    // fire to end.
    GameObject* fire = Object(kRouteLevel, 2);
    MoveTo(Vec3(640.0f, kFloorTop + 50.0f, 0.0f)); // light the checkpoint
    Frames(3);
    LayIceUnder(fire);
    Frames(60);
    ASSERT_FALSE(fire->active);
    At(checkpoint); // moved during play, put back by the revisit
    // The checkpoint is moved away from x 640 so the revisit can be seen putting it back.
    checkpoint->GetComponent<Transform>()->position.x = 100.0f;
    // The ice is taken away so the fire stays lit after the revisit.
    player->spitLeftmost = player->spitRightmost = nullptr;

    MoveTo(Vec3(1536.0f, kFloorTop + 50.0f, 0.0f));
    Frames(1);
    // On touching the exit, physics halts and the target level and spawn are recorded at once. The
    // level stays loaded until the fade is opaque.
    EXPECT_TRUE(haltPhysics);
    EXPECT_EQ(game->level, 9);
    EXPECT_EQ(player->spawnIndex, 1);
    EXPECT_EQ(game->loadedLevel, kRouteLevel) << "not before the screen is opaque";
    const int frames = FramesUntil([&] { return game->loadedLevel == 9; }, 200);
    EXPECT_LT(frames, 200);
    // More than ten frames pass before level 9 is loaded, the time the fade takes.
    EXPECT_GT(frames, 10);
    ASSERT_NE(game->currentLayer, nullptr);
    EXPECT_FLOAT_EQ(BodyPosition().x, game->currentLayer->namedPoints.at("p1").x) << "at the spawn point p1";

    Enter(kRouteLevel);
    // The revisit resets the checkpoint's place, its reached flag and its sprite, and relights the
    // fire.
    EXPECT_FLOAT_EQ(At(checkpoint).x, 640.0f);
    EXPECT_FALSE(checkpoint->GetComponent<ZelCheckptLogic>()->reached);
    EXPECT_EQ(Showing(checkpoint), "Deactivated");
    EXPECT_TRUE(fire->active);
    EXPECT_EQ(Showing(fire), "FireNormal");
}

TEST_F(RulesRun, LeftShiftBesideACrateFreezesItAndTheSolidPlaysItsGesture)
{
    Enter(kCrateLevel);
    GameObject* crate = Object(kCrateLevel, 0);
    // Same spot as in the push test: one unit to the left of the crate, facing it.
    MoveTo(Vec3(640.0f - 32.0f - 25.0f - 1.0f, kFloorTop + 50.0f, 0.0f));
    Frames(kSettleFrames);
    ASSERT_TRUE(player->handsFree);
    Press(Vk::LShift);
    const RigidBody* body = crate->GetComponent<RigidBody>();
    EXPECT_TRUE(crate->GetComponent<ZelCrateFreezeLogic>()->frozen);
    EXPECT_EQ(Showing(crate), "Frozen");
    // A frozen crate gets no friction and a restitution of 0.05. The freeze sound follows on the
    // next frame.
    EXPECT_FLOAT_EQ(body->staticFriction, 0.0f);
    EXPECT_FLOAT_EQ(body->dynamicFriction, 0.0f);
    EXPECT_FLOAT_EQ(body->restitution, 0.05f);
    Frames(1);
    EXPECT_EQ(PlaysOf("Freeze").size(), 1u);
    // Left Shift again does not freeze a frozen crate anew.
    Frames(kSettleFrames);
    // A second Left Shift on the frozen crate plays no second freeze sound.
    Press(Vk::LShift);
    Frames(1);
    EXPECT_EQ(PlaysOf("Freeze").size(), 1u);
}

TEST_F(RulesRun, ACrateSlipsWhileOverTheIceAndGripsAgainOffItUnlessFrozen)
{
    struct Case
    {
        const char* name;
        bool overIce;
        bool frozen;
        bool slippery;
    };
    const Case cases[] = {
        {"over the ice", true, false, true},
        {"off the ice", false, false, false},
        {"frozen, off the ice", false, true, true},
        {"frozen, over the ice", true, true, true},
    };
    Enter(kCrateLevel);
    GameObject* crate = Object(kCrateLevel, 0);
    RigidBody* body = crate->GetComponent<RigidBody>();
    ZelCrateFreezeLogic* freeze = crate->GetComponent<ZelCrateFreezeLogic>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freeze->frozen = false;
        // Each case starts from 0.5 everywhere, so the values checked are the ones one frame of
        // the rule sets.
        body->staticFriction = body->dynamicFriction = body->restitution = 0.5f;
        if (c.frozen)
        {
            freeze->Freeze();
        }
        if (c.overIce)
        {
            LayIceUnder(crate);
        }
        else
        {
            player->spitLeftmost = player->spitRightmost = nullptr;
        }
        Frames(1);
        // Unfrozen and off the ice, the crate gets 0.2, 0.15 and 0. Over the ice, or once frozen,
        // it gets 0, 0 and 0.05.
        EXPECT_FLOAT_EQ(body->staticFriction, c.slippery ? 0.0f : 0.2f);
        EXPECT_FLOAT_EQ(body->dynamicFriction, c.slippery ? 0.0f : 0.15f);
        EXPECT_FLOAT_EQ(body->restitution, c.slippery ? 0.05f : 0.0f);
    }
    // Takes the ice away so it does not outlast the test.
    player->spitLeftmost = player->spitRightmost = nullptr;
}

TEST_F(RulesRun, ThePlayerAndACrateRideAMovingCarrierUntilTheyLeaveIt)
{
    // A ledge in the air that carries what lands on it, and a crate dropped on its right half.
    constexpr int kCarrierLevel = 18;
    resources.Write("Objects/TestCarrier.txt", "GameObject Carrier null 1 0\nRigidBody 0 0 0 1 1 0 0 0\n");
    resources.Write("Data/Game/MapData_18.txt", "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
    resources.Write("Data/Game/LevelData_18.txt",
                    "TestCarrier 1100 -400 0 320 32 0\nCrate 1200 -340 0 64 64 0\n");
    Enter(kCarrierLevel);
    GameObject* carrier = Object(kCarrierLevel, 0);
    GameObject* crate = Object(kCarrierLevel, 1);
    // Half the carrier's 32 height above its centre. The player and the crate should rest on this
    // top.
    const float top = At(carrier).y + 16.0f;
    MoveTo(Vec3(1040.0f, top + 60.0f, 0.0f));
    Frames(kSettleFrames);
    ASSERT_NEAR(BodyPosition().y, top + 50.0f, 1.5f) << "the player stands on the carrier";
    ASSERT_NEAR(At(crate).y, top + 32.0f, 1.5f) << "and so does the crate";
    EXPECT_TRUE(player->onCarrier);
    const std::vector<Transform*>& riders = carrier->GetComponent<Transform>()->riders;
    // Both the player and the crate are listed as riders of the carrier.
    EXPECT_EQ(riders.size(), 2u);

    const Vec3 playerFrom = BodyPosition();
    const Vec3 crateFrom = At(crate);
    const Vec3 carrierFrom = At(carrier);
    carrier->GetComponent<Transform>()->velocity = Vec3(50.0f, 0.0f, 0.0f);
    Frames(20);
    const float moved = At(carrier).x - carrierFrom.x;
    // 20 frames of 0.02 s at 50 a second is 0.4 s, so 20 units. The riders move by the same amount
    // in x and keep their height.
    ASSERT_NEAR(moved, 20.0f, 0.5f) << "50 a second for 0.4 s";
    EXPECT_NEAR(BodyPosition().x - playerFrom.x, moved, 0.5f);
    EXPECT_NEAR(At(crate).x - crateFrom.x, moved, 0.5f);
    EXPECT_NEAR(BodyPosition().y, playerFrom.y, 0.5f);
    EXPECT_NEAR(At(crate).y, crateFrom.y, 0.5f);

    // Off the carrier, neither is carried any more.
    carrier->GetComponent<Transform>()->velocity = Vec3();
    // The player and the crate are placed on the floor, away from the carrier, and left to settle
    // before it moves again.
    MoveTo(Vec3(400.0f, kFloorTop + 60.0f, 0.0f));
    crate->GetComponent<Transform>()->position = Vec3(700.0f, kFloorTop + 40.0f, 0.0f);
    Frames(kSettleFrames);
    EXPECT_FALSE(player->onCarrier);
    // Leaving the carrier empties its rider list, and its later moves leave both where they rest.
    EXPECT_TRUE(riders.empty());
    const Vec3 playerRest = BodyPosition();
    const Vec3 crateRest = At(crate);
    carrier->GetComponent<Transform>()->velocity = Vec3(50.0f, 0.0f, 0.0f);
    Frames(10);
    EXPECT_NEAR(BodyPosition().x, playerRest.x, 0.01f);
    EXPECT_NEAR(At(crate).x, crateRest.x, 0.01f);
}

TEST_F(RulesRun, LevelOnesExitLeadsThroughTheCutSceneToTheFirstSpawnPointAndStopsTheMovementLoops)
{
    // Level one is replaced by a plain map with only an exit in it.
    resources.Write("Data/Game/MapData_1.txt", "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
    resources.Write("Data/Game/LevelData_1.txt", "TestExit 1536 -544 0 64 128 0\n");
    resources.Write("Objects/TestExit.txt", "GameObject LevelExit null 1 0\nRigidBody 0 0 0 0 0 0 0 0\n"
                                            "SceneLogic 9 1\n");
    EnterLevel(1);
    game->introHidden = false; // no player spawner here
    Frames(kSettleFrames);
    Key(Vk::Right, true);
    Frames(3);
    Key(Vk::Right, false);
    // A few frames of walking start the Solid's movement loop.
    ASSERT_TRUE(Playing("SolidMove"));
    MoveTo(Vec3(1536.0f, kFloorTop + 50.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(game->level, 9);
    // The exit's record carries spawn 1, yet from level one the spawn index is 0.
    EXPECT_EQ(player->spawnIndex, 0) << "whatever the exit says";
    // The movement loop stops as soon as the exit is touched.
    EXPECT_FALSE(Playing("SolidMove"));
    // Black, then the cut scene, which hands over to the level the exit named.
    EXPECT_EQ(FadeSystem::GetInstance()->currentOverlay, 0);
    EXPECT_EQ(FadeSystem::GetInstance()->pendingState, ZelCutScene::GetInstance());
    FramesUntilState(ZelCutScene::GetInstance(), 100);
    ASSERT_EQ(Current(), ZelCutScene::GetInstance());
    // The cut scene runs until it loads level 9. The 1500-frame limit gives it time to play out.
    FramesUntil([&] { return game->loadedLevel == 9; }, 1500);
    ASSERT_EQ(game->loadedLevel, 9);
    EXPECT_FLOAT_EQ(BodyPosition().x, game->currentLayer->namedPoints.at("p0").x);
}

TEST_F(RulesRun, ObjectsWhosePartsWereRemovedAtRunTimeAreSkipped)
{
    Enter(kHazardLevel);
    GameObject* fire = Object(kHazardLevel, 0);
    GameObject* fan = Object(kHazardLevel, 2);
    // With its fire and death logic removed, the fire no longer kills the Solid standing in it.
    fire->RemoveComponent<ZelFireLogic>();
    fire->RemoveComponent<ZelDeathLogic>();
    // With its force logic removed, the fan puts no force on the Gas at the spot that gave 200
    // before.
    fan->RemoveComponent<ZelForceLogic>();
    LayIceUnder(fire);
    MoveTo(Vec3(640.0f, -558.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(player->lifeState, LifeState::Alive);
    player->spitLeftmost = player->spitRightmost = nullptr;
    ChangeForm('D', PlayerForm::Gas);
    haltPhysics = true;
    MoveTo(Vec3(960.0f, -250.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(PlayerForce().IsZero());

    // Physics runs again before the vent level is entered.
    haltPhysics = false;
    Enter(kVentLevel);
    // Without its vent logic, the first vent sends the Liquid nowhere, and the depth stays 0.
    Object(kVentLevel, 0)->RemoveComponent<ZelVentLogic>();
    ChangeForm('S', PlayerForm::Liquid);
    MoveTo(Vec3(640.0f, -540.0f, 0.0f));
    Frames(kSettleFrames);
    Press(Vk::Up);
    EXPECT_FLOAT_EQ(BodyPosition().z, 0.0f);
}

TEST_F(RulesRun, AFanWhoseBodyComesAfterItsForceLogicIsReportedByTheLoader)
{
    // This fan lists ForceLogic before its RigidBody.
    resources.Write("Objects/LateBodyFan.txt", "GameObject Fan null 1 0\nForceLogic 0 1 0 2\n"
                                               "RigidBody 0 0 0 0 0 0 0 0\n");
    resources.Write("Data/Game/MapData_17.txt", "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
    resources.Write("Data/Game/LevelData_17.txt", "Fan 640 -400 0 64 64 0\nLateBodyFan 960 -400 0 64 64 0\n");
    CoreTest::LogCapture log;
    Enter(17);
    EXPECT_NE(log.Text().find("LevelData_17.txt\": record 2 (\"LateBodyFan\")"), std::string::npos)
        << log.Text();
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    // The loader reports the second record once, and only one body is listed for level 17.
    EXPECT_EQ(game->BodiesOf(17).size(), 1u);
}

TEST_F(RulesRun, LeavingTheStateStopsEveryEmitterAndEnteringItAgainStartsThemAnew)
{
    Enter(kRouteLevel);
    MoveTo(Vec3(1100.0f, kFloorTop + 50.0f, 0.0f));
    Frames(2);
    ASSERT_TRUE(Playing("Bubbling"));
    // Free stops every emitter and mutes the regional sounds.
    game->Free();
    EXPECT_FALSE(Playing("Bubbling"));
    EXPECT_TRUE(ZelRegionalSound::regionalSoundsMuted);
    game->Init();
    MoveTo(Vec3(1100.0f, kFloorTop + 50.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(Playing("Bubbling"));
    // After Init, the emitter starts a new play, the second in the test, instead of going on with
    // the old one.
    EXPECT_EQ(PlaysOf("Bubbling").size(), 2u);
}
