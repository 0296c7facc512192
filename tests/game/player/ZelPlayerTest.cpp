/*
 * Tests ZelPlayer's form changes, spawning, death, teleport, prompts, spit-span check and one-shot
 * effects, mostly as parameterised tables. The change to the Solid runs a fit test against the map
 * around the Liquid: it nudges the body off one touching side per axis, lifts it when on a
 * carrier, or refuses outright. Spawn picks a named point from the layer and resets life, camera
 * and effects. The other cases drive the player through its public calls or through key presses
 * and Step, and then check its fields.
 */
#include "game/player/ZelPlayer.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Timer.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/player/PlayerTest.h"
#include "game/player/ZelPlayerSolid.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
using PlayerTest::MakeMap;
using PlayerTest::PlayerFixture;

// The distance the fit test moves the Solid off a touching side, as every nudging case expects.
constexpr float kNudge = 17.777779f;

// A 50-unit grid, 7 x 7, empty but for the cells named (row, column); the Liquid stands at the centre of
// cell (3, 3), so its four probes look into the four neighbours of that cell.
Map* FitMap(const std::vector<std::pair<int, int>>& solid)
{
    // Rows are strings with '.' for empty and '#' for solid, indexed as picture[row][column].
    std::vector<std::string> picture(7, std::string(7, '.'));
    for (const auto& [row, column] : solid)
    {
        picture[row][column] = '#';
    }
    return MakeMap(picture, 50.0f);
}

// One fit-test case: the name used as the test name, the solid cells, whether the player is on a
// carrier, whether the Solid should fit, and the expected shift in x and y.
struct FitCase
{
    const char* what;
    std::vector<std::pair<int, int>> solid;
    bool onCarrier;
    bool fits;
    float dx;
    float dy;
};

class PlayerFitTest : public PlayerFixture, public ::testing::WithParamInterface<FitCase>
{
};
} // namespace

TEST_P(PlayerFitTest, ChangeToSolidRefusesOrNudgesOffWhatTheLiquidTouches)
{
    const FitCase& c = GetParam();
    Map* layer = FitMap(c.solid);
    player->Spawn(nullptr);
    player->ChangeState(PlayerForm::Liquid, false, nullptr);
    ASSERT_EQ(player->formIndex, PlayerForm::Liquid);
    // The map is set only after the change to the Liquid, so only the change back to the Solid
    // sees these walls.
    player->map = layer;
    player->onCarrier = c.onCarrier;
    BodyPlace().position = Vec3(150.0f, -150.0f, 0.0f);

    bool blocked = false;
    player->ChangeState(PlayerForm::Solid, false, &blocked);

    // blocked is raised exactly when the Solid cannot fit.
    EXPECT_EQ(blocked, !c.fits);
    if (!c.fits)
    {
        EXPECT_EQ(player->formIndex, PlayerForm::Liquid);
        EXPECT_EQ(BodyPlace().position, Vec3(150.0f, -150.0f, 0.0f)) << "a refusal moves nothing";
        return;
    }
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_EQ(player->body, Solid().body);
    EXPECT_EQ(player->bodyRigidBody, Solid().body->GetComponent<RigidBody>());
    EXPECT_EQ(BodyPlace().position.x, 150.0f + c.dx);
    EXPECT_EQ(BodyPlace().position.y, -150.0f + c.dy);
    // A successful change resets lastGroundY to the body's new height.
    EXPECT_EQ(player->lastGroundY, BodyPlace().position.y);
}

// The table covers one side at a time, two sides together, a carrier (which lifts by 20 in place
// of the floor nudge, even in the open) and a floor and ceiling that together refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerFitTest,
    ::testing::Values(FitCase{"open", {}, false, true, 0.0f, 0.0f},
                      FitCase{"wallLeft", {{3, 2}}, false, true, kNudge, 0.0f},
                      FitCase{"wallRight", {{3, 4}}, false, true, -kNudge, 0.0f},
                      FitCase{"floor", {{4, 3}}, false, true, 0.0f, kNudge},
                      FitCase{"ceiling", {{2, 3}}, false, true, 0.0f, -kNudge},
                      FitCase{"floorAndWallLeft", {{4, 3}, {3, 2}}, false, true, kNudge, kNudge},
                      // The Solid is 50 wide, so walls on both sides never refuse it: the left one wins.
                      FitCase{"wallsBothSides", {{3, 2}, {3, 4}}, false, true, kNudge, 0.0f},
                      FitCase{"onCarrier", {{4, 3}}, true, true, 0.0f, 20.0f},
                      FitCase{"onCarrierInTheOpen", {}, true, true, 0.0f, 20.0f},
                      FitCase{"lowPassage", {{2, 3}, {4, 3}}, false, false, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.what); });

TEST_F(PlayerFixture, ForcedChangeToSolidSkipsTheFitTest)
{
    // A ceiling above and a floor below is the low passage that refuses an ordinary change.
    Map* layer = FitMap({{2, 3}, {4, 3}});
    player->Spawn(nullptr);
    player->ChangeState(PlayerForm::Liquid, false, nullptr);
    player->map = layer;
    BodyPlace().position = Vec3(150.0f, -150.0f, 0.0f);
    bool blocked = false;
    // With force set, the change ignores the passage: it reports no block and leaves the position
    // as it was.
    player->ChangeState(PlayerForm::Solid, true, &blocked);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_EQ(BodyPlace().position, Vec3(150.0f, -150.0f, 0.0f));
}

namespace
{
// One spawn case: named points on the layer, the player's spawnIndex, and where the body should
// stand.
struct SpawnCase
{
    const char* what;
    std::map<std::string, Vec3> points;
    int spawnIndex;
    Vec3 expected;
};

class PlayerSpawnTest : public PlayerFixture, public ::testing::WithParamInterface<SpawnCase>
{
};
} // namespace

TEST_P(PlayerSpawnTest, SpawnPointIsPAndTheIndexWithFallbacks)
{
    const SpawnCase& c = GetParam();
    // A one-row map whose named points are replaced by the case's points.
    Map* layer = MakeMap({"..."}, 100.0f);
    layer->namedPoints = c.points;
    player->spawnIndex = c.spawnIndex;
    CoreTest::LogCapture log;

    player->Spawn(layer);

    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_EQ(BodyPlace().position, c.expected);
    EXPECT_EQ(player->lastGroundY, c.expected.y);
    // Checks that choosing a point only reads namedPoints; a lookup that inserted missing keys, as
    // std::map's operator[] does, would grow the map.
    EXPECT_EQ(layer->namedPoints.size(), c.points.size()) << "the lookup adds no point";
    // The warning is expected only when there is no "p" and the body ends at the origin, that is,
    // in the last two cases.
    const bool missing = c.points.count("p") == 0 && c.expected == Vec3();
    EXPECT_EQ(log.Text().find("no spawn point") != std::string::npos, missing) << log.Text();
}

// Cases: a valid index picks "p<index>"; an index out of range or negative picks "p0"; a missing
// numbered point falls back to "p"; depth is always zeroed; and with nothing usable the body
// stands at the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSpawnTest,
    ::testing::Values(
        SpawnCase{
            "indexNamesThePoint", {{"p", {1, 2, 0}}, {"p0", {3, 4, 0}}, {"p1", {5, 6, 0}}}, 1, {5, 6, 0}},
        SpawnCase{"indexBeyondCountGivesP0",
                  {{"p", {1, 2, 0}}, {"p0", {3, 4, 0}}, {"p1", {5, 6, 0}}},
                  3,
                  {3, 4, 0}},
        SpawnCase{"negativeIndexGivesP0", {{"p0", {3, 4, 0}}, {"p1", {5, 6, 0}}}, -1, {3, 4, 0}},
        SpawnCase{"missingNumberFallsBackToP", {{"p", {1, 2, 0}}, {"p2", {7, 8, 0}}}, 1, {1, 2, 0}},
        SpawnCase{"depthIsAlwaysZero", {{"p", {1, 2, 9}}}, 0, {1, 2, 0}},
        SpawnCase{"noPointGivesTheOrigin", {{"p5", {7, 8, 0}}}, 0, {0, 0, 0}},
        SpawnCase{"emptyLayerGivesTheOrigin", {}, 4, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.what); });

TEST_F(PlayerFixture, SpawnWithoutALayerStandsAtTheOrigin)
{
    BodyPlace().position = Vec3(40.0f, 50.0f, 60.0f);
    // The earlier position is overwritten, and no spark is shown for a spawn.
    player->Spawn(nullptr);
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_EQ(BodyPlace().position, Vec3());
    EXPECT_FALSE(player->sparkEffect->active);
}

namespace
{
// One refusal case: the Solid's animation and whether a change away from the Solid is refused
// during it.
struct RefusalCase
{
    const char* animation;
    bool refused;
};

class PlayerSleepRefusalTest : public PlayerFixture, public ::testing::WithParamInterface<RefusalCase>
{
};
} // namespace

TEST_P(PlayerSleepRefusalTest, NoChangeAwayFromTheSolidWhileItSleepsOrRecovers)
{
    player->Spawn(nullptr);
    Solid().body->GetComponent<SpritesHandler>()->Play(GetParam().animation);
    bool blocked = false;
    // Sleep and Recover refuse the change silently; blocked stays false because this is not a
    // failed fit.
    player->ChangeState(PlayerForm::Liquid, false, &blocked);
    EXPECT_EQ(player->formIndex, GetParam().refused ? PlayerForm::Solid : PlayerForm::Liquid);
    EXPECT_FALSE(blocked) << "a refusal away from the Solid is not a blocked fit";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerSleepRefusalTest,
                         ::testing::Values(RefusalCase{"Sleep", true}, RefusalCase{"Recover", true},
                                           RefusalCase{"Idle", false}, RefusalCase{"Jump", false}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info)
                         { return std::string(info.param.animation); });

TEST_F(PlayerFixture, KeyAChangesToTheSolidAndSKeepsTheLiquid)
{
    Map* layer = MakeMap({"....."}, 100.0f);
    player->Spawn(layer);
    player->ChangeState(PlayerForm::Liquid, false, nullptr);
    // Holding S while already the Liquid changes nothing; A then changes to the Solid within one
    // Step.
    Platform::SetKeyDown('S', true);
    Step(layer);
    EXPECT_EQ(player->formIndex, PlayerForm::Liquid);
    Platform::SetKeyDown('A', true);
    Step(layer);
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_TRUE(player->sparkEffect->active) << "a change while alive shows the spark";
}

TEST_F(PlayerFixture, KillIsRepeatableAndNoDeathIgnoresIt)
{
    player->Spawn(nullptr);
    // With noDeath set, Kill leaves life, physics and sounds untouched.
    player->noDeath = true;
    player->Kill();
    EXPECT_EQ(player->lifeState, LifeState::Alive);
    EXPECT_FALSE(haltPhysics);
    EXPECT_EQ(Plays("PlayerDeath"), 0);

    player->noDeath = false;
    BodyPlace().velocity = Vec3(5.0f, 6.0f, 0.0f);
    // Each Kill plays both death sounds again, so two calls give counts of 2. Each call also sets
    // Dead, a camera depth offset of −0.5, halted physics and zero velocity.
    player->Kill();
    EXPECT_EQ(Plays("PlayerDeath"), 1);
    player->Kill();
    EXPECT_EQ(player->lifeState, LifeState::Dead);
    EXPECT_EQ(player->cameraDepthOffset, -0.5f);
    EXPECT_TRUE(haltPhysics);
    EXPECT_EQ(BodyPlace().velocity, Vec3());
    EXPECT_EQ(Plays("PlayerDeath"), 2);
    EXPECT_EQ(Plays("PlayerDeathGrunt"), 2);
}

// A restart while dead (or respawning) used to leave the life state and the camera offset of the death,
// the body hidden and the respawn effect showing, so the new level began dead.
TEST_F(PlayerFixture, SpawnWhileDeadStartsAliveAndVisible)
{
    // Three rows with a solid floor, and "p" set so both spawns stand on the same spot.
    Map* layer = MakeMap({".....", ".....", "#####"}, 100.0f);
    layer->namedPoints["p"] = Vec3(200.0f, -100.0f, 0.0f);
    player->Spawn(layer);
    player->Kill();
    // Forces the later state that follows a death, with the body hidden and the respawn effect
    // showing, before spawning again.
    player->lifeState = LifeState::Respawning;
    player->body->hidden = true;
    Solid().respawnEffect->SetActive(true);

    haltPhysics = false; // as the level load does
    player->Spawn(layer);

    EXPECT_EQ(player->lifeState, LifeState::Alive);
    EXPECT_EQ(player->cameraDepthOffset, 0.0f);
    EXPECT_FALSE(player->body->hidden);
    EXPECT_FALSE(Solid().respawnEffect->active);
    // 100 steps check that nothing left from the earlier death brings it back: no Death animation
    // and no pending death.
    for (int frame = 0; frame < 100; ++frame)
    {
        Step(layer);
    }
    EXPECT_EQ(player->lifeState, LifeState::Alive);
    EXPECT_NE(Solid().CurrentAnimation(), "Death");
    EXPECT_FALSE(player->deathPending);
}

TEST_F(PlayerFixture, TeleportMovesEveryBodyAndRefillsTheMeter)
{
    player->Spawn(nullptr);
    player->gasMeter = 3;
    player->gasMeterFull = false;
    // Teleport moves every form's object, not just the current body, and refills the gas meter to
    // its maximum.
    player->Teleport(Vec3(7.0f, 8.0f, 9.0f));
    for (const ZelPlayerAttrib& form : player->forms)
    {
        EXPECT_EQ(form.GetObject()->GetComponent<Transform>()->position, Vec3(7.0f, 8.0f, 9.0f));
    }
    EXPECT_EQ(player->gasMeter, player->gasMeterMax);
    EXPECT_FALSE(player->gasMeterFull) << "the full flag is left to the refill";
}

TEST_F(PlayerFixture, PromptShowsOneAtATimeAboveTheBody)
{
    player->Spawn(nullptr);
    BodyPlace().position = Vec3(10.0f, 20.0f, 0.0f);
    // A prompt is placed 0.7 × 100 = 70 units above the body.
    player->ShowPrompt(0);
    EXPECT_EQ(player->shownPrompt, player->prompts[0]);
    EXPECT_TRUE(player->prompts[0]->active);
    EXPECT_EQ(player->prompts[0]->GetComponent<Transform>()->position,
              Vec3(10.0f, 20.0f + 0.7f * 100.0f, 0.0f));
    // Showing another prompt hides the one shown before, so at most one is active.
    player->ShowPrompt(1);
    EXPECT_FALSE(player->prompts[0]->active);
    EXPECT_TRUE(player->prompts[1]->active);
    // −1 hides the shown prompt and clears shownPrompt.
    player->ShowPrompt(-1);
    EXPECT_EQ(player->shownPrompt, nullptr);
    EXPECT_FALSE(player->prompts[1]->active);
}

TEST_F(PlayerFixture, SpitPiecesCoverStrictlyTheirSpan)
{
    // Spit pieces are used here only as placed objects: two mark the ends and a third is the
    // probe.
    GameObject* left = player->spitPieces[0];
    GameObject* right = player->spitPieces[1];
    left->SetPosition(100.0f, 0.0f, 0.0f);
    right->SetPosition(200.0f, 0.0f, 0.0f);
    GameObject* probe = player->spitPieces[2];
    probe->SetPosition(150.0f, 0.0f, 0.0f);
    // While the ends are null, no position counts as over the patch.
    EXPECT_FALSE(player->IsOverSpitPieces(probe)) << "nothing measured yet";
    player->spitLeftmost = left;
    player->spitRightmost = right;
    const struct
    {
        float x, y;
        bool over;
    } cases[] = {{150, 54.9f, true}, {150, 55, false}, {75.1f, 0, true},
                 {75, 0, false},     {225, 0, false},  {224.9f, -54, true}};
    for (const auto& c : cases)
    {
        probe->SetPosition(c.x, c.y, 0.0f);
        EXPECT_EQ(player->IsOverSpitPieces(probe), c.over) << c.x << ", " << c.y;
    }
}

namespace
{
// One effect case: the name, a pointer to the ZelPlayer member that holds the effect, and the
// expected number of steps it stays shown.
struct EffectCase
{
    const char* what;
    GameObject* ZelPlayer::*effect;
    int frames;
};

class PlayerEffectTest : public PlayerFixture, public ::testing::WithParamInterface<EffectCase>
{
};
} // namespace

// Shown as the player shows them: rewound and activated at a place, then left to run out.
TEST_P(PlayerEffectTest, AOneShotEffectShowsUntilItsAnimationEndsThenHides)
{
    const EffectCase& c = GetParam();
    player->Spawn(nullptr);
    // The member pointer lets one test body reach each effect field on the player.
    GameObject* effect = player->*c.effect;
    effect->GetComponent<SpriteAnim>()->Reset();
    effect->SetActive(true);
    int frames = 0;
    // The 300-step cap makes an effect that never hides fail, not loop, and it is well above the
    // largest expected count of 84.
    while (effect->active && frames < 300)
    {
        Step(nullptr);
        ++frames;
    }
    // One step of slack allows for rounding where the animation's end falls against the 20 ms
    // steps.
    EXPECT_NEAR(frames, c.frames, 1);
    EXPECT_FALSE(effect->active);
}

// Each cell of the sheet lasts its seconds rounded up to whole 20 ms frames.
INSTANTIATE_TEST_SUITE_P(Effects, PlayerEffectTest,
                         ::testing::Values(EffectCase{"spark", &ZelPlayer::sparkEffect, 5 * 5},
                                           EffectCase{"splash", &ZelPlayer::splashEffect, 16 * 4},
                                           EffectCase{"death", &ZelPlayer::deathEffect, 12 * 7}),
                         [](const auto& info) { return std::string(info.param.what); });
