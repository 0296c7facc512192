/*
 * Tests the Liquid form's spit throw: how it fades in flight, how a long frame is clamped, how it
 * lies as a patch, and how it is cancelled, ended by a spawn, or used by the Solid's over-patch
 * check. The SpitTest fixture spawns the player either in the hall or with no layer, turns it into
 * the Liquid, and then steps fixed 1/32 s frames. Because each step is exact, each test can name
 * the frame on which a countdown crosses zero.
 */
#include "PlayerFormsFixture.h"
#include "engine/graphics/Mesh.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// A wide room with a floor; the spawn point is in the middle at (1500, -300).
const std::vector<std::string> kHall = {
    "###############################", "#.............................#", "#.............................#",
    "#..............p..............#", "###############################",
};

// 1/32 s: exact in binary, so the countdowns reach 0 on a known frame (5 s = 160 frames, 10 s = 320).
constexpr double kExactFrame = 0.03125;

class SpitTest : public PlayerTest::PlayerForms
{
protected:
    // The Liquid at rest, on the hall's floor or (no hall) in open space.
    void LiquidIn(bool hall)
    {
        // With no layer there is nothing for the throw to land on, so the pieces stay in flight
        // until the fade ends.
        SpawnOn(hall ? MakeLayer(kHall) : nullptr);
        if (hall)
        {
            // Settling before the change lets the Liquid start from a body already resting on the
            // floor.
            ASSERT_TRUE(Settle());
        }
        player->ChangeState(PlayerForm::Liquid, false, nullptr);
        if (hall)
        {
            ASSERT_TRUE(Settle());
        }
    }

    // Frames until the throw lies as an ice patch; false when it never did.
    bool UntilLanded()
    {
        // 150 frames is 4.6875 s, under the 5 s in-flight fade (160 frames), so a throw that has
        // not landed by then is reported as never landing.
        for (int i = 0; i < 150 && !player->spitLanded; ++i)
        {
            Frame(kExactFrame);
        }
        return player->spitLanded;
    }

    // Reads the alpha of the first vertex of piece i's mesh, which is where the tests observe the
    // fade.
    float PieceAlpha(int i) const { return player->spitPieces[i]->GetComponent<Mesh>()->vertices.front().a; }
    int ActivePieces() const
    {
        // Counts the pieces still active, so a test can tell whether the pieces are shown as well
        // as whether the throw is live.
        int count = 0;
        for (const GameObject* piece : player->spitPieces)
        {
            count += piece->active ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SpitTest, AThrowThatNeverRestsFadesOverFiveSecondsAndThenHides)
{
    LiquidIn(false);
    Liquid().Spit();
    // The first frame after the throw still shows full alpha, so the alpha shown trails the
    // countdown by one frame.
    Frame(kExactFrame);
    EXPECT_FLOAT_EQ(PieceAlpha(0), 1.0f);
    Frames(79, kExactFrame);
    // After 80 frames the alpha reflects 79 frames: (5 − 79/32) / 5 = (5 − 2.46875) / 5 = 0.50625.
    EXPECT_FLOAT_EQ(PieceAlpha(0), (5.0f - 79 * 0.03125f) / 5.0f);
    // 160 frames in total is exactly 5 s, and the throw and every piece are still live.
    Frames(80, kExactFrame);
    EXPECT_TRUE(player->spitActive);
    EXPECT_EQ(ActivePieces(), ZelPlayer::kSpitPieceCount);
    // Frame 161 ends the fade: the pieces hide and spitFadeTime is back at 5 for the next throw.
    Frame(kExactFrame);
    EXPECT_FALSE(player->spitActive);
    EXPECT_EQ(ActivePieces(), 0);
    EXPECT_FLOAT_EQ(player->spitFadeTime, 5.0f);
}

TEST_F(SpitTest, ALongFrameCountsAtMostOneTwentiethOfASecond)
{
    LiquidIn(false);
    Liquid().Spit();
    Frame(1.0);
    // The 1 s frame takes off only 0.05 s, leaving 4.95.
    EXPECT_FLOAT_EQ(player->spitFadeTime, 5.0f - 0.05f);
}

TEST_F(SpitTest, ThePatchLiesForTenSecondsAndThePiecesThenStayWhereTheyLie)
{
    LiquidIn(true);
    Liquid().Spit();
    ASSERT_TRUE(UntilLanded());
    ASSERT_NE(player->spitLeftmost, nullptr);
    ASSERT_NE(player->spitRightmost, nullptr);
    // The patch keeps whatever alpha the flight had reached, so it is below 1 but is not reset.
    const float alphaAtRest = PieceAlpha(0);
    EXPECT_LT(alphaAtRest, 1.0f);
    EXPECT_FLOAT_EQ(player->spitRestTime, 10.0f);

    // 319 frames is one short of 10 s (320 × 1/32), so the patch still lies with its alpha frozen.
    Frames(319, kExactFrame);
    EXPECT_TRUE(player->spitActive);
    EXPECT_TRUE(player->spitLanded);
    EXPECT_FLOAT_EQ(PieceAlpha(0), alphaAtRest);
    // Frame 320 ends the rest. The throw clears its flags and measured ends and restores full
    // alpha, but all pieces stay active.
    Frame(kExactFrame);
    EXPECT_FALSE(player->spitActive);
    EXPECT_FALSE(player->spitLanded);
    EXPECT_EQ(player->spitLeftmost, nullptr);
    EXPECT_FLOAT_EQ(PieceAlpha(0), 1.0f);
    EXPECT_EQ(ActivePieces(), ZelPlayer::kSpitPieceCount);

    std::vector<Vec3> lying;
    for (GameObject* piece : player->spitPieces)
    {
        lying.push_back(Place(piece).position);
    }
    // After the throw ends, the pieces no longer move: 50 more frames leave every position
    // unchanged.
    Frames(50, kExactFrame);
    for (int i = 0; i < ZelPlayer::kSpitPieceCount; ++i)
    {
        EXPECT_EQ(Place(player->spitPieces[i]).position, lying[i]) << "piece " << i;
    }
}

TEST_F(SpitTest, ACancelledThrowLeavesThePiecesStillAndTheNextThrowStartsInFlight)
{
    LiquidIn(true);
    Liquid().Spit();
    ASSERT_TRUE(UntilLanded());
    Frames(10, kExactFrame);
    // Cancelling 10 frames into the rest restores both timers to their starting values and clears
    // every flag and end pointer.
    player->CancelSpit();
    EXPECT_FALSE(player->spitActive);
    EXPECT_FALSE(player->spitLanded);
    EXPECT_FALSE(player->spitMeasured);
    EXPECT_EQ(player->spitLeftmost, nullptr);
    EXPECT_EQ(player->spitRightmost, nullptr);
    EXPECT_FLOAT_EQ(player->spitRestTime, 10.0f);
    EXPECT_FLOAT_EQ(player->spitFadeTime, 5.0f);
    const Vec3 lying = Place(player->spitPieces[0]).position;
    Frames(20, kExactFrame);
    EXPECT_EQ(Place(player->spitPieces[0]).position, lying);

    // A new throw after a cancel starts in flight with its pieces moving, not lying where the old
    // patch was.
    Liquid().Spit();
    Frame(kExactFrame);
    EXPECT_NE(Place(player->spitPieces[0]).velocity, Vec3());
    Frame(kExactFrame);
    EXPECT_FALSE(player->spitLanded);
    EXPECT_FLOAT_EQ(player->spitRestTime, 10.0f);
    // Two frames after the new throw, the fade has run 2/32 s from a fresh 5 s.
    EXPECT_FLOAT_EQ(player->spitFadeTime, 5.0f - 2 * 0.03125f);
    EXPECT_LT(PieceAlpha(0), 1.0f);
}

TEST_F(SpitTest, TheSolidIsOverThePatchOnlyWhileItLies)
{
    LiquidIn(true);
    Liquid().Spit();
    ASSERT_TRUE(UntilLanded());
    // The Solid's body is used only as a position probe, moved onto the leftmost piece.
    GameObject* probe = Solid().body;
    Place(probe).position = Place(player->spitLeftmost).position;
    EXPECT_TRUE(player->IsOverSpitPieces(probe));
    // 320 frames is the full 10 s rest, after which the patch no longer counts.
    Frames(320, kExactFrame);
    ASSERT_FALSE(player->spitActive);
    EXPECT_FALSE(player->IsOverSpitPieces(probe));
}

TEST_F(SpitTest, ASpawnEndsTheThrowAndPutsAwayEveryPiece)
{
    LiquidIn(true);
    Liquid().Spit();
    ASSERT_TRUE(UntilLanded());
    // Spawning mid-rest both ends the throw and hides every piece, unlike the timed end, which
    // leaves the pieces showing.
    player->Spawn(layer);
    EXPECT_FALSE(player->spitActive);
    EXPECT_FALSE(player->spitLanded);
    EXPECT_EQ(player->spitLeftmost, nullptr);
    EXPECT_EQ(ActivePieces(), 0);
}
} // namespace
