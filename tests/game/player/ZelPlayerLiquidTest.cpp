/*
 * Tests the Liquid form. A spit throws the player's fixed set of pieces with speeds drawn two at a
 * time from a random source, and the fastest piece is recorded as the rightmost. Left Shift throws
 * under set conditions. The Liquid creeps, turns in place, falls without steering, splashes on
 * landing and never jumps. LiquidTest reaches a resting Liquid by spawning in a closed room,
 * letting the Solid settle, tapping S and waiting out the landing. ScriptDraws swaps in the form's
 * draw function so a test chooses each draw, and one test checks a throw from the seeded platform
 * generator instead.
 */
#include "game/player/ZelPlayerLiquid.h"
#include "PlayerFormsFixture.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "platform/Random.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// A closed room with a floor; the spawn point stands on it at (1000, -300).
const std::vector<std::string> kRoom = {
    "####################", "#..................#", "#..................#",
    "#.........p........#", "####################",
};

class LiquidTest : public PlayerTest::PlayerForms
{
protected:
    // Spawned in the room and changed to the Liquid, resting on the floor with its landing over.
    void LiquidOnTheFloor()
    {
        SpawnOn(MakeLayer(kRoom));
        ASSERT_TRUE(Settle());
        Tap('S');
        ASSERT_EQ(player->formIndex, PlayerForm::Liquid);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(UntilSettled());
    }

    // Frames until no landing animation runs; false when one still does after a second.
    bool UntilSettled()
    {
        // At most 50 frames, one second at 0.02 s a frame.
        for (int i = 0; i < 50 && !Liquid().settled; ++i)
        {
            Frame();
        }
        return Liquid().settled;
    }

    // Holds Left until the Liquid has turned to face left.
    void TurnLeft()
    {
        Key(Vk::Left, true);
        // Gives up after 40 frames, and the ASSERT below then records the failed turn. The key is
        // released and one more frame run so it is seen up before the caller continues.
        for (int i = 0; i < 40 && !Liquid().facingLeft; ++i)
        {
            Frame();
        }
        Key(Vk::Left, false);
        Frame();
        ASSERT_TRUE(Liquid().facingLeft);
    }

    // Draws taken from a script: two per piece, x then y.
    void ScriptDraws(std::function<int(int piece, bool y)> value)
    {
        drawsTaken = 0;
        Liquid().draw = [this, value]
        {
            // The count starts at zero for each script, so draw n belongs to piece n/2: even n is
            // its x draw and odd n its y draw. For example, draw 5 is piece 2's y.
            const int n = drawsTaken++;
            return value(n / 2, n % 2 == 1);
        };
    }

    // The name of the animation the Liquid shows now.
    const std::string& Shown() const { return Liquid().CurrentAnimation(); }

    // Draws taken through the scripted function; tests compare it with two per piece.
    int drawsTaken = 0;
};

// One piece's scripted x and y draws and the speeds they should give when facing right.
struct SpitCase
{
    int piece;
    int drawX;
    int drawY;
    float speedX;
    float speedY;
};

// The two ends of both ranges and a middle value.
const SpitCase kSpitCases[] = {
    {0, 0, 0, 10.0f, 300.0f},
    {1, 32767, 32767, 330.0f, 330.0f},
    {2, 16384, 16384, 170.005f, 315.0005f},
    {3, 1, 32767, 10.0098f, 330.0f},
};

// The expected speeds fit x = 10 + draw*320/32767 and y = 300 + draw*30/32767. Draw 16384 gives
// 170.005 across and 315.0005 up, and draw 1 gives 10.0098. Facing left flips only the sign of x.
// Pieces with no case get draws of 0.
TEST_F(LiquidTest, SpitSpeedsComeFromTwoDrawsPerPieceXFirstAndLeaveAwayFromTheFacing)
{
    LiquidOnTheFloor();
    for (const bool left : {false, true})
    {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        if (left)
        {
            // CancelSpit ends the first throw so the second Spit starts anew.
            TurnLeft();
            player->CancelSpit();
        }
        ScriptDraws(
            [](int piece, bool y)
            {
                for (const SpitCase& c : kSpitCases)
                {
                    if (c.piece == piece)
                    {
                        return y ? c.drawY : c.drawX;
                    }
                }
                return 0;
            });
        Liquid().Spit();
        // Exactly two draws for each of the kSpitPieceCount pieces, no more.
        EXPECT_EQ(drawsTaken, 2 * ZelPlayer::kSpitPieceCount);
        for (const SpitCase& c : kSpitCases)
        {
            const Vec3& v = Place(player->spitPieces[c.piece]).velocity;
            EXPECT_NEAR(v.x, left ? -c.speedX : c.speedX, 1e-3f) << "piece " << c.piece;
            EXPECT_NEAR(v.y, c.speedY, 1e-3f) << "piece " << c.piece;
        }
    }
}

// Each piece is first moved far away and tinted faint, so the checks show Spit itself puts it at
// the body, scales it to 50 by 50 and restores full red and alpha on its first vertex.
TEST_F(LiquidTest, EveryPieceLeavesFromTheBodyOpaqueAndActive)
{
    LiquidOnTheFloor();
    for (GameObject* piece : player->spitPieces)
    {
        Place(piece).position = Vec3(-500.0f, 900.0f, 0.0f);
        piece->GetComponent<Mesh>()->SetColor(Vec3(0.2f, 0.3f, 0.4f), 0.1f);
    }
    Liquid().Spit();
    for (GameObject* piece : player->spitPieces)
    {
        EXPECT_TRUE(piece->active);
        EXPECT_EQ(Place(piece).position, Body().position);
        EXPECT_EQ(Place(piece).scale, Vec3(50.0f, 50.0f, 1.0f));
        EXPECT_FLOAT_EQ(piece->GetComponent<Mesh>()->vertices.front().a, 1.0f);
        EXPECT_FLOAT_EQ(piece->GetComponent<Mesh>()->vertices.front().r, 1.0f);
    }
    EXPECT_TRUE(player->spitActive);
    EXPECT_TRUE(Liquid().spitting);
    EXPECT_EQ(Shown(), "Spit");
}

// Pieces 5 and 9 draw the same large x and all others a small one. The rightmost is piece 5, so a
// later piece of equal speed does not replace it. With every draw 0 all pieces tie, and piece 0
// keeps it.
TEST_F(LiquidTest, TheFastestPieceIsTheRightmostAndTheFirstOfATieKeepsIt)
{
    LiquidOnTheFloor();
    ScriptDraws([](int piece, bool y) { return !y && (piece == 5 || piece == 9) ? 20000 : 100; });
    Liquid().Spit();
    EXPECT_EQ(player->spitRightmost, player->spitPieces[5]);

    player->CancelSpit();
    ScriptDraws([](int, bool) { return 0; });
    Liquid().Spit();
    EXPECT_EQ(player->spitRightmost, player->spitPieces[0]);
}

// What a throw from the platform's generator looks like: every piece leaves away from the facing and
// upward, the speeds spread over the whole of their ranges (across 10 to 330, upward 300 to 330), the
// generator moves on by two draws a piece, and the same seed facing the other way throws the mirror image.
TEST_F(LiquidTest, AThrowFromThePlatformGeneratorSpraysOverTheWholeRangeAwayFromTheFacing)
{
    constexpr unsigned kSeed = 4242u;
    // 220 even draws leave the extremes this close to the ends of their ranges.
    constexpr float kAcrossSlack = 16.0f;
    constexpr float kUpSlack = 1.5f;
    LiquidOnTheFloor();
    std::vector<Vec3> facingRight;
    for (const bool left : {false, true})
    {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        if (left)
        {
            TurnLeft();
            player->CancelSpit();
        }
        Platform::SeedRandom(kSeed);
        Liquid().Spit();
        // The first draw after the throw is kept, to check below how far the throw moved the
        // generator.
        const int afterThrow = Platform::Random15();

        float slowestAcross = 1e9f;
        float fastestAcross = -1e9f;
        float slowestUp = 1e9f;
        float fastestUp = -1e9f;
        for (std::size_t i = 0; i < player->spitPieces.size(); ++i)
        {
            const Vec3& v = Place(player->spitPieces[i]).velocity;
            // The ASSERT stops the test at the first piece that leaves toward the facing.
            ASSERT_GT(left ? -v.x : v.x, 0.0f) << "piece " << i << " leaves away from the facing";
            slowestAcross = std::min(slowestAcross, std::fabs(v.x));
            fastestAcross = std::max(fastestAcross, std::fabs(v.x));
            slowestUp = std::min(slowestUp, v.y);
            fastestUp = std::max(fastestUp, v.y);
            if (!left)
            {
                facingRight.push_back(v);
            }
            else
            {
                // The same seed facing left must give exactly the negated x and the same y as
                // facing right, piece by piece.
                EXPECT_EQ(v.x, -facingRight[i].x) << "piece " << i;
                EXPECT_EQ(v.y, facingRight[i].y) << "piece " << i;
            }
        }
        EXPECT_GE(slowestAcross, 10.0f);
        EXPECT_LT(slowestAcross, 10.0f + kAcrossSlack);
        EXPECT_LE(fastestAcross, 330.0f);
        EXPECT_GT(fastestAcross, 330.0f - kAcrossSlack);
        EXPECT_GE(slowestUp, 300.0f);
        EXPECT_LT(slowestUp, 300.0f + kUpSlack);
        EXPECT_LE(fastestUp, 330.0f);
        EXPECT_GT(fastestUp, 330.0f - kUpSlack);

        // Reseeding and discarding two draws per piece must reach the same next draw as after the
        // throw, so Spit took exactly that many.
        Platform::SeedRandom(kSeed);
        for (int i = 0; i < 2 * ZelPlayer::kSpitPieceCount; ++i)
        {
            Platform::Random15();
        }
        EXPECT_EQ(Platform::Random15(), afterThrow) << "two draws a piece";
    }
}

// The second press, five frames in, does not restart the throw. Piece 0 is neither back at the
// body nor at where the first throw left it, because it has flown on.
TEST_F(LiquidTest, LeftShiftThrowsOnceWhileAThrowIsInPlay)
{
    LiquidOnTheFloor();
    Tap(Vk::LShift);
    ASSERT_TRUE(player->spitActive);
    const Vec3 firstThrowAt = Place(player->spitPieces[0]).position;
    Frames(5);
    Tap(Vk::LShift);
    EXPECT_NE(Place(player->spitPieces[0]).position, Body().position);
    EXPECT_NE(Place(player->spitPieces[0]).position, firstThrowAt);
}

// A throw works with physics halted. After CancelSpit and Kill, frames run until the death is
// reported, at most 200, and a throw works again.
TEST_F(LiquidTest, LeftShiftThrowsWhilePhysicsIsHaltedAndAfterTheDeathIsReported)
{
    LiquidOnTheFloor();
    haltPhysics = true;
    Tap(Vk::LShift);
    EXPECT_TRUE(player->spitActive);

    player->CancelSpit();
    player->Kill();
    for (int i = 0; i < 200 && !player->deathPending; ++i)
    {
        Frame();
    }
    ASSERT_TRUE(player->deathPending);
    Frame(); // the key is seen up again
    Tap(Vk::LShift);
    EXPECT_TRUE(player->spitActive);
}

// Right sets the x velocity to 200 in one frame, shows Walk and swaps LiquidIdle for LiquidMove.
// Ten frames move about 10*200*0.02 = 40. On release the body stops within a frame, with Idle
// shown and the loops swapped back.
TEST_F(LiquidTest, CreepsAtWalkSpeedWithTheMoveLoopAndStopsWithTheIdleLoop)
{
    LiquidOnTheFloor();
    EXPECT_TRUE(Playing("LiquidIdle"));
    Key(Vk::Right, true);
    Frame();
    EXPECT_EQ(Body().velocity.x, 200.0f);
    EXPECT_EQ(Shown(), "Walk");
    EXPECT_TRUE(Playing("LiquidMove"));
    EXPECT_FALSE(Playing("LiquidIdle"));
    const float x = Body().position.x;
    Frames(10);
    EXPECT_NEAR(Body().position.x - x, 10 * 200.0f * 0.02f, 0.5f);

    Key(Vk::Right, false);
    Frame();
    const float stoppedAt = Body().position.x;
    Frames(5);
    EXPECT_EQ(Body().position.x, stoppedAt);
    EXPECT_EQ(Shown(), "Idle");
    EXPECT_TRUE(Playing("LiquidIdle"));
    EXPECT_FALSE(Playing("LiquidMove"));
}

// Pressing the other way first sets turnRequested, keeps the body still and shows Turn. Once
// facingLeft is set, the next frame creeps at -200 with the animation mirrored.
TEST_F(LiquidTest, TurnsInPlaceBeforeCreepingTheOtherWay)
{
    LiquidOnTheFloor();
    Key(Vk::Left, true);
    Frame();
    EXPECT_TRUE(Liquid().turnRequested);
    EXPECT_EQ(Body().velocity.x, 0.0f);
    EXPECT_EQ(Shown(), "Turn");
    int frames = 1;
    while (!Liquid().facingLeft && frames < 40)
    {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(Liquid().facingLeft);
    // Four frames of 0.05 s at 0.02 s a frame.
    EXPECT_GE(frames, 10);
    Frame();
    EXPECT_EQ(Body().velocity.x, -200.0f);
    EXPECT_TRUE(Liquid().body->GetComponent<SpritesHandler>()->currentAnimation->flipX);
}

// Lifted 150 above the floor, two frames start the fall. Then Right gives no speed, Left starts no
// turn, and even an x velocity of 120 set by hand is zeroed the next frame.
TEST_F(LiquidTest, InTheAirTheKeysOnlyStopTheDrift)
{
    LiquidOnTheFloor();
    Body().position.y += 150.0f;
    Frame();
    Frame();
    ASSERT_TRUE(Liquid().falling);
    Key(Vk::Right, true);
    Frame();
    EXPECT_EQ(Body().velocity.x, 0.0f);
    EXPECT_EQ(Shown(), "Fall");
    Key(Vk::Right, false);
    Key(Vk::Left, true);
    Frame();
    EXPECT_FALSE(Liquid().turnRequested);
    Key(Vk::Left, false);
    Body().velocity.x = 120.0f;
    Frame();
    EXPECT_EQ(Body().velocity.x, 0.0f);
}

// The first drop splashes once, with the splash effect about 50 above the body and Land shown. A
// second drop while Land still runs (settled false) plays no second splash, and the landing then
// finishes.
TEST_F(LiquidTest, ATouchDownSplashesOnceAndALandingBeforeTheLastEndsDoesNot)
{
    LiquidOnTheFloor();
    const int splashesBefore = Plays("LiquidSplash");
    Body().position.y += 150.0f;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Plays("LiquidSplash"), splashesBefore + 1);
    EXPECT_TRUE(player->splashEffect->active);
    EXPECT_NEAR(Place(player->splashEffect).position.y, Body().position.y + 50.0f, 1.0f);
    EXPECT_EQ(Shown(), "Land");
    EXPECT_FALSE(Liquid().settled);

    Body().position.y += 150.0f;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Plays("LiquidSplash"), splashesBefore + 1);
    EXPECT_TRUE(UntilSettled());
}

// Ten frames with Space held leave y within 1 of the floor and never give an upward velocity.
TEST_F(LiquidTest, SpaceNeverJumps)
{
    LiquidOnTheFloor();
    const float y = Body().position.y;
    Key(Vk::Space, true);
    for (int i = 0; i < 10; ++i)
    {
        Frame();
        EXPECT_NEAR(Body().position.y, y, 1.0f);
        EXPECT_LE(Body().velocity.y, 0.0f);
    }
}

// Both exits stop LiquidMove and LiquidIdle and deactivate the Liquid's body.
TEST_F(LiquidTest, ItsLoopsEndWithTheFormWhetherItChangesOrTheLevelIsLeft)
{
    for (const bool leave : {false, true})
    {
        SCOPED_TRACE(leave ? "left the level" : "changed form");
        LiquidOnTheFloor();
        Key(Vk::Right, true);
        Frame();
        ASSERT_TRUE(Playing("LiquidMove"));
        Key(Vk::Right, false);
        if (leave)
        {
            player->CurrentForm().Deactivate();
        }
        else
        {
            Tap('A');
            ASSERT_EQ(player->formIndex, PlayerForm::Solid);
        }
        EXPECT_FALSE(Playing("LiquidMove"));
        EXPECT_FALSE(Playing("LiquidIdle"));
        EXPECT_FALSE(Liquid().body->active);
    }
}

// S and Left Shift go down in the same frame on a Solid that faces left. The change takes the
// facing over, so the throw in that frame sends every piece left.
TEST_F(LiquidTest, AChangeFacingLeftThrowsLeftInTheSameFrame)
{
    SpawnOn(MakeLayer(kRoom));
    ASSERT_TRUE(Settle());
    Key(Vk::Left, true);
    for (int i = 0; i < 40 && !Solid().facingLeft; ++i)
    {
        Frame();
    }
    Key(Vk::Left, false);
    Frame();
    ASSERT_TRUE(Solid().facingLeft);
    Key('S', true);
    Key(Vk::LShift, true);
    Frame();
    ASSERT_EQ(player->formIndex, PlayerForm::Liquid);
    ASSERT_TRUE(player->spitActive);
    for (GameObject* piece : player->spitPieces)
    {
        EXPECT_LT(Place(piece).velocity.x, 0.0f);
    }
}
// The Liquid is drawn see-through in every animation it shows; the Solid is not.
TEST_F(LiquidTest, EveryAnimationOfTheLiquidIsFourFifthsOpaque)
{
    // TurnLeft runs first so that the mirrored animation is in use too. Every animation's mesh
    // alpha and each of its vertex alphas is 0.8, as is the mesh drawn now, while each Solid
    // animation stays at 1.0.
    LiquidOnTheFloor();
    TurnLeft();
    const SpritesHandler& sprites = *Liquid().body->GetComponent<SpritesHandler>();
    ASSERT_FALSE(sprites.animations.empty());
    for (const auto& [name, entry] : sprites.animations)
    {
        EXPECT_FLOAT_EQ(entry.first->alpha, 0.8f) << name;
        for (const MeshVertex& vertex : entry.first->vertices)
        {
            EXPECT_FLOAT_EQ(vertex.a, 0.8f) << name;
        }
    }
    EXPECT_FLOAT_EQ(sprites.currentMesh->alpha, 0.8f) << "the one drawn";
    for (const auto& [name, entry] : Solid().body->GetComponent<SpritesHandler>()->animations)
    {
        EXPECT_FLOAT_EQ(entry.first->alpha, 1.0f) << name;
    }
}
} // namespace
