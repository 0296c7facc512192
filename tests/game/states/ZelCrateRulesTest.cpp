// The crate rules of the interaction pass played through the level runner on level 13 of
// tests/game/states/levels (a crate at x 640 on the floor of the test level, whose top is at y -608):
// Up taps while the Solid turns to the crate, a turn cut short by a jump, a short tap turning the Solid
// in place at any frame length, and the Up prompt once no crate is in reach.
#include "LevelRun.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayerSolid.h"
#include "platform/VirtualKeys.h"
#include <string>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr int kCrateLevel = 13;
constexpr int kSettleFrames = 25;
constexpr int kLandingLimit = 200;
constexpr float kFloorTop = -608.0f;
constexpr float kCrateX = 640.0f;
// Beside the crate on its left: half the crate, half the Solid and a unit between.
constexpr float kBesideX = kCrateX - 32.0f - 25.0f - 1.0f;

class CrateRun : public StatesTest::LevelRun
{
protected:
    void Enter(int level)
    {
        EnterLevel(level);
        Frames(kSettleFrames);
    }
    void StandBesideTheCrate()
    {
        player->Teleport(Vec3(kBesideX, kFloorTop + 50.0f, 0.0f));
        player->body->GetComponent<Transform>()->velocity = Vec3();
        Frames(kSettleFrames);
    }
    // Down for one frame, then up: the shortest press the message pump delivers.
    void Tap(int key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
    }
    // Turns the Solid round on the spot and waits until the turn is over.
    void TurnAround(int key)
    {
        Tap(key);
        Frames(kSettleFrames);
    }
    GameObject* Crate() const { return game->ObjectsOf(kCrateLevel).at(0); }
    ZelPlayerSolid* Solid() const
    {
        return static_cast<ZelPlayerSolid*>(player->forms[PlayerForm::Solid].Form());
    }
    bool UpPromptShown() const { return player->prompts[0]->active; }
};

// Frames between the press that starts the turn back to the crate and the Up tap.
class TapDuringTurn : public CrateRun, public ::testing::WithParamInterface<int>
{
};

TEST_P(TapDuringTurn, GrabsTheCrateOnceTheTurnIsOver)
{
    Enter(kCrateLevel);
    StandBesideTheCrate();
    TurnAround(Vk::Left);
    ASSERT_TRUE(player->facingLeft) << "its back to the crate";
    ASSERT_EQ(Solid()->heldObject, nullptr);

    Key(Vk::Right, true);
    if (GetParam() == 0)
    {
        Key(Vk::Up, true);
    }
    Frames(1);
    Key(Vk::Right, false);
    Key(Vk::Up, false);
    if (GetParam() > 0)
    {
        Frames(GetParam() - 1);
        ASSERT_TRUE(Solid()->turning) << "the tap falls within the turn";
        Tap(Vk::Up);
    }
    Frames(kSettleFrames);
    EXPECT_FALSE(player->facingLeft);
    EXPECT_EQ(Solid()->heldObject, Crate());
}

// The turn lasts three frames of 0.05 s: eight frames of 20 ms.
INSTANTIATE_TEST_SUITE_P(FramesIntoTheTurn, TapDuringTurn, ::testing::Values(0, 1, 3, 5, 7),
                         [](const auto& info) { return "Frame" + std::to_string(info.param); });

// Frames between the tap that starts a turn away from the crate and the jump that cuts the turn short.
class TurnCutByAJump : public CrateRun, public ::testing::WithParamInterface<int>
{
};

TEST_P(TurnCutByAJump, LeavesTheSolidFacingTheWayItShows)
{
    Enter(kCrateLevel);
    StandBesideTheCrate();
    Key(Vk::Left, true);
    Frames(1);
    Key(Vk::Left, false);
    Frames(GetParam());
    ASSERT_TRUE(Solid()->turning) << "the jump falls within the turn";
    Tap(Vk::Space);
    FramesUntil([this] { return !Solid()->airborne; }, kLandingLimit);
    Frames(kSettleFrames);
    ASSERT_FALSE(Solid()->airborne);
    ASSERT_FALSE(Solid()->turning);
    ASSERT_FALSE(Solid()->facingLeft) << "the turn never happened: still shown facing the crate";

    EXPECT_FALSE(player->facingLeft);
    Tap(Vk::Up);
    Frames(kSettleFrames);
    EXPECT_EQ(Solid()->heldObject, Crate());
}

INSTANTIATE_TEST_SUITE_P(FramesIntoTheTurn, TurnCutByAJump, ::testing::Values(0, 2, 5),
                         [](const auto& info) { return "Frame" + std::to_string(info.param); });

struct TurnTapCase
{
    uint32_t frameMs;
    // Down for one frame that runs, or for half the turn's three frames of 0.05 s.
    bool halfTheTurn;
};

void PrintTo(const TurnTapCase& c, std::ostream* out)
{
    *out << c.frameMs << " ms frames, " << (c.halfTheTurn ? "half the turn" : "one frame");
}

class ShortTurnTap : public CrateRun, public ::testing::WithParamInterface<TurnTapCase>
{
protected:
    // Frames of the case's length until one has run the game (a shorter frame than the fixed step
    // waits for the next).
    void RunOneFrame()
    {
        const uint64_t before = engine->framesRun;
        for (int i = 0; i < 10 && engine->framesRun == before; ++i)
        {
            Frame(GetParam().frameMs);
        }
    }
};

// Touching the crate and facing it, a tap of Left that ends before the turn does turns the Solid where it
// stands: it walks only once turned, so the crate stays in reach.
TEST_P(ShortTurnTap, TurnsInPlaceBesideTheCrate)
{
    constexpr double kHalfTurn = 0.075;
    Enter(kCrateLevel);
    player->Teleport(Vec3(kCrateX - 32.0f - 25.0f, kFloorTop + 50.0f, 0.0f));
    player->body->GetComponent<Transform>()->velocity = Vec3();
    Frames(kSettleFrames);
    ASSERT_FALSE(player->facingLeft);
    ASSERT_TRUE(UpPromptShown()) << "touching the crate";
    const float from = BodyPosition().x;

    Key(Vk::Left, true);
    const double pressedAt = gameTime;
    do
    {
        RunOneFrame();
        ASSERT_TRUE(Solid()->turning) << "the tap ends within the turn";
    } while (GetParam().halfTheTurn && gameTime - pressedAt < kHalfTurn);
    Key(Vk::Left, false);
    for (int i = 0; i < 40 && Solid()->turning; ++i)
    {
        RunOneFrame();
    }
    for (int i = 0; i < kSettleFrames; ++i)
    {
        RunOneFrame();
    }
    EXPECT_TRUE(player->facingLeft) << "turned";
    EXPECT_EQ(BodyPosition().x, from) << "in place";
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, ShortTurnTap,
                         ::testing::Values(TurnTapCase{16, false}, TurnTapCase{16, true},
                                           TurnTapCase{33, false}, TurnTapCase{33, true},
                                           TurnTapCase{66, false}, TurnTapCase{66, true}),
                         [](const auto& info)
                         {
                             return std::to_string(info.param.frameMs) + "ms" +
                                    (info.param.halfTheTurn ? "HalfTheTurn" : "OneFrame");
                         });

TEST_F(CrateRun, AnUpTapWithItsBackToTheCrateIsNotKeptForALaterTurn)
{
    Enter(kCrateLevel);
    StandBesideTheCrate();
    TurnAround(Vk::Left);
    Tap(Vk::Up);
    Frames(kSettleFrames);
    TurnAround(Vk::Right);
    EXPECT_FALSE(player->facingLeft);
    EXPECT_EQ(Solid()->heldObject, nullptr);
}

TEST_F(CrateRun, TheUpPromptGoesOnceNoCrateIsInReach)
{
    Enter(kCrateLevel);
    StandBesideTheCrate();
    EXPECT_TRUE(UpPromptShown()) << "beside and facing the crate";

    Tap(Vk::Up);
    ASSERT_EQ(Solid()->heldObject, Crate());
    Frames(kSettleFrames);
    EXPECT_FALSE(UpPromptShown()) << "while holding it";
    Tap(Vk::Up);
    Frames(kSettleFrames);
    ASSERT_EQ(Solid()->heldObject, nullptr);
    EXPECT_TRUE(UpPromptShown()) << "let go, still beside it";

    TurnAround(Vk::Left);
    EXPECT_FALSE(UpPromptShown()) << "its back to the crate";
    Key(Vk::Left, true);
    Frames(60);
    Key(Vk::Left, false);
    Frames(kSettleFrames);
    EXPECT_LT(BodyPosition().x, kBesideX - 200.0f);
    EXPECT_FALSE(UpPromptShown()) << "far from the crate";
    EXPECT_EQ(player->shownPrompt, nullptr);
}
struct WalkCase
{
    const char* what;
    bool crateOnTheRight;
    int key;
    const char* shown;
};

class WalkWithTheCrate : public CrateRun, public ::testing::WithParamInterface<WalkCase>
{
};

// Toward the crate pushes it, away from it pulls it, on either side of it.
TEST_P(WalkWithTheCrate, PushesTowardItAndPullsAwayFromIt)
{
    const WalkCase& c = GetParam();
    Enter(kCrateLevel);
    if (c.crateOnTheRight)
    {
        StandBesideTheCrate();
    }
    else
    {
        player->Teleport(Vec3(2.0f * kCrateX - kBesideX, kFloorTop + 50.0f, 0.0f));
        player->body->GetComponent<Transform>()->velocity = Vec3();
        Frames(kSettleFrames);
        TurnAround(Vk::Left);
    }
    Tap(Vk::Up);
    ASSERT_EQ(Solid()->heldObject, Crate());
    Frames(kSettleFrames);
    const float crateFrom = Crate()->GetComponent<Transform>()->position.x;

    Key(c.key, true);
    Frames(10);
    Key(c.key, false);
    EXPECT_EQ(Solid()->CurrentAnimation(), c.shown);
    EXPECT_EQ(Solid()->heldObject, Crate());
    const float moved = Crate()->GetComponent<Transform>()->position.x - crateFrom;
    EXPECT_GT(moved * (c.key == Vk::Right ? 1.0f : -1.0f), 10.0f) << "the crate goes along";
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkWithTheCrate,
                         ::testing::Values(WalkCase{"PushRight", true, Vk::Right, "PushWalk"},
                                           WalkCase{"PullLeft", true, Vk::Left, "PullWalk"},
                                           WalkCase{"PushLeft", false, Vk::Left, "PushWalk"},
                                           WalkCase{"PullRight", false, Vk::Right, "PullWalk"}),
                         [](const auto& info) { return std::string(info.param.what); });
} // namespace
