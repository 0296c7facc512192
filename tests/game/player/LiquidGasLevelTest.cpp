// The Liquid and the Gas played through the main game state on their own test level: a room with a
// floor, a passage one cell high under a block (the Liquid fits, the Solid does not), a second room
// beyond it, and thirteen cells of open air over the spawn point to rise in.
#include "engine/audio/SoundData.h"
#include "engine/core/GameStateManager.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/LevelRun.h"
#include "game/states/ZelMainMenu.h"
#include "platform/VirtualKeys.h"
#include <string>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr int kFormsLevel = 14;
// 64-unit cells from the origin, row r at y = -64 r.
constexpr float kFloorTop = -864.0f;     // row 14
constexpr float kBlockLeft = 1120.0f;    // column 18, rows 1 to 12: the passage runs under it
constexpr float kPassageEnd = 1376.0f;   // right edge of column 21
constexpr float kCeilingBottom = -32.0f; // row 0
constexpr float kSpawnX = 768.0f;        // "p0"
constexpr float kHalfBodyWidth = 25.0f;  // the Solid's and the Liquid's bodies are 50 wide
constexpr int kSettleFrames = 25;

class FormsLevel : public StatesTest::LevelRun
{
protected:
    void EnterFormsLevel()
    {
        EnterLevel(kFormsLevel, 0);
        Frames(kSettleFrames);
    }

    // A key down for exactly one frame.
    void Tap(int virtualKey)
    {
        Key(virtualKey, true);
        Frames(1);
        Key(virtualKey, false);
    }

    // To the Liquid, with its landing over.
    void BecomeLiquid()
    {
        Tap('S');
        ASSERT_EQ(player->formIndex, PlayerForm::Liquid);
        Frames(40);
    }

    static bool Playing(const std::string& id)
    {
        const SoundData* record = ZelSoundManager::GetInstance()->Find(id);
        return record != nullptr && record->playing;
    }
};

TEST_F(FormsLevel, TheLiquidCreepsThroughAPassageTheSolidCannotEnter)
{
    EnterFormsLevel();
    ASSERT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_NEAR(BodyPosition().x, kSpawnX, 1e-3);
    Key(Vk::Right, true);
    Frames(150);
    Key(Vk::Right, false);
    EXPECT_NEAR(BodyPosition().x, kBlockLeft - kHalfBodyWidth, 5.0f) << "the block stops the Solid";

    BecomeLiquid();
    Key(Vk::Right, true);
    const int frames = FramesUntil([&] { return BodyPosition().x > kPassageEnd + kHalfBodyWidth; }, 200);
    Key(Vk::Right, false);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(player->formIndex, PlayerForm::Liquid);
    EXPECT_NEAR(BodyPosition().y, kFloorTop + 25.0f, 1.0f);
    // Where it came out, the Solid fits again.
    Frames(40);
    Tap('A');
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
}

TEST_F(FormsLevel, LeftShiftThrowsIceTheSolidSlidesOnUntilItHasLainTenSeconds)
{
    EnterFormsLevel();
    BecomeLiquid();
    Tap(Vk::LShift);
    ASSERT_TRUE(player->spitActive);
    ASSERT_LT(FramesUntil([&] { return player->spitLanded; }, 250), 250);
    const double landedAt = gameTime;
    EXPECT_TRUE(player->IsOverSpitPieces(player->body));

    Tap('A');
    ASSERT_EQ(player->formIndex, PlayerForm::Solid);
    Frames(10);
    Key(Vk::Right, true);
    Frames(3);
    EXPECT_TRUE(player->sliding) << "on the ice";
    Key(Vk::Right, false);

    ASSERT_LT(FramesUntil([&] { return !player->spitActive; }, 600), 600);
    EXPECT_NEAR(gameTime - landedAt, 10.0, 0.05);
    // Back across where the ice lies: a walk, not a slide.
    Key(Vk::Left, true);
    const float from = BodyPosition().x;
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        EXPECT_FALSE(player->sliding) << "frame " << i;
    }
    Key(Vk::Left, false);
    EXPECT_LT(BodyPosition().x, from - 150.0f);
}

TEST_F(FormsLevel, TheGasRisesAndDriftsUntilItsMeterEmptiesThenTurnsSolid)
{
    EnterFormsLevel();
    const Vec3 start = BodyPosition();
    Key('D', true);
    Key(Vk::Right, true);
    Frames(1);
    Key('D', false);
    ASSERT_EQ(player->formIndex, PlayerForm::Gas);
    int frames = 1;
    Frames(29);
    frames += 29;
    Key(Vk::Right, false);
    EXPECT_GT(BodyPosition().y, start.y + 50.0f) << "rising";
    EXPECT_GT(BodyPosition().x, start.x + 10.0f) << "drifting";
    const float drift = player->bodyRigidBody->OwnerTransform()->velocity.x;
    EXPECT_NEAR(drift, 30 * 150.0f * 0.02f, 0.5f);
    frames += FramesUntil([&] { return player->formIndex != PlayerForm::Gas; }, 600);
    EXPECT_EQ(frames, player->gasMeterMax);
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_LE(player->gasMeter, 0);
    EXPECT_GT(BodyPosition().y, kCeilingBottom - 150.0f) << "it rose to the ceiling";
    EXPECT_FALSE(Playing("GasMove"));
}

TEST_F(FormsLevel, LeavingTheStateAsLiquidOrGasLeavesNoLoopPlaying)
{
    struct Case
    {
        int key;
        int form;
        const char* loop;
    };
    const Case cases[] = {{'S', PlayerForm::Liquid, "LiquidIdle"}, {'D', PlayerForm::Gas, "GasMove"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.loop);
        GameStateManager::GetInstance()->ChangeState(game);
        EnterFormsLevel();
        Tap(c.key);
        ASSERT_EQ(player->formIndex, c.form);
        Frames(3);
        ASSERT_TRUE(Playing(c.loop));
        GameStateManager::GetInstance()->ChangeState(ZelMainMenu::GetInstance());
        Frames(1);
        for (const char* id : {"LiquidIdle", "LiquidMove", "GasMove"})
        {
            EXPECT_FALSE(Playing(id)) << id;
        }
    }
}
} // namespace
