/*
 * Checks InputSystem on top of the platform key states and the engine. All readers share one
 * trigger latch per key. The cursor is an entity drawn as a screen quad. A client pixel maps to
 * centred, y-up coordinates at the configured size. During RunFrame the cursor quad is placed at
 * the mouse and its model matrix is refreshed. Every test works from a 1280 x 720, 60 FPS config.
 */
#include "engine/core/InputSystem.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "platform/Cursor.h"
#include "platform/KeyState.h"
#include "support/FakeClock.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <memory>

using namespace KestrelEngine;

namespace
{
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = std::make_unique<TestSupport::TempResources>();
        // The config is written before the engine is fetched, so an engine made here reads a 1280
        // x 720 size.
        resources->Write("Data/config.json", R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":60}}])");
        // Key states are cleared before and after each test so that a key held in one test is not
        // seen by the next.
        Platform::ClearKeyStates();
        engine = GameEngine::GetInstance();
        input = InputSystem::GetInstance();
    }
    void TearDown() override { Platform::ClearKeyStates(); }

    std::unique_ptr<TestSupport::TempResources> resources;
    GameEngine* engine = nullptr;
    InputSystem* input = nullptr;
};
} // namespace

// Within a frame the first reader whose conditions hold takes the press; the others see nothing until
// the key has been seen up again.
TEST_F(InputTest, TriggerLatchIsSharedByAllReaders)
{
    // down is the key state set before the poll; first and second are what two IsKeyTriggered
    // calls in a row return.
    struct Poll
    {
        bool down;
        bool first;
        bool second;
    };
    // Row by row: up gives nothing; a new press is taken by the first call only; holding the key
    // gives nothing to either call; release resets the latch; a new press triggers again.
    const Poll polls[] = {{false, false, false},
                          {true, true, false},
                          {true, false, false},
                          {false, false, false},
                          {true, true, false}};
    for (const Poll& poll : polls)
    {
        Platform::SetKeyDown('S', poll.down);
        EXPECT_EQ(input->IsKeyTriggered('S'), poll.first);
        EXPECT_EQ(input->IsKeyTriggered('S'), poll.second);
        // IsKeyDown reports the raw state and ignores the latch.
        EXPECT_EQ(input->IsKeyDown('S'), poll.down);
    }
    // Down and up again between two polls: neither query ever saw it.
    Platform::SetKeyDown('A', true);
    Platform::SetKeyDown('A', false);
    EXPECT_FALSE(input->IsKeyTriggered('A'));
    EXPECT_FALSE(input->IsKeyDown('A'));
    // First polled while already held (after a state change): reported once.
    Platform::SetKeyDown('D', true);
    EXPECT_TRUE(input->IsKeyTriggered('D'));
    EXPECT_FALSE(input->IsKeyTriggered('D'));
}

TEST_F(InputTest, CursorObjectIsAHiddenScreenQuadOnTop)
{
    GameObject* cursor = input->cursorObject;
    ASSERT_NE(cursor, nullptr);
    const Mesh* mesh = cursor->GetComponent<Mesh>();
    EXPECT_TRUE(cursor->hidden);
    EXPECT_TRUE(cursor->active);
    EXPECT_EQ(cursor->fixedDepth, 100.0f);
    // DepthKey returns fixedDepth, and 100 is the value that keeps the cursor above other quads.
    EXPECT_EQ(cursor->DepthKey(), 100.0f);
    // The quad is 12 x 22 pixels, and half of that (6, 11) is the offset used when the cursor is
    // placed.
    EXPECT_EQ(cursor->GetComponent<Transform>()->scale, Vec3(12.0f, 22.0f, 1.0f));
    EXPECT_EQ(mesh->texture->name, EnginePath(EngineKey::TextureFolder) + "Game/UI_Cursor.png");
    EXPECT_EQ(mesh->textureFilter, kGlLinear);
    EXPECT_EQ(mesh->vertexCount, 4);
    const auto& entities = EntityManager::GetInstance()->Entities();
    EXPECT_NE(std::find(entities.begin(), entities.end(), cursor), entities.end());
}

TEST_F(InputTest, MouseMapsToCentredYUpConfiguredPixels)
{
    struct Case
    {
        CursorPoint client;
        int clientWidth, clientHeight;
        Vec3 expected;
    };
    const Case cases[] = {
        {{640, 360}, 1280, 720, {0.0f, 0.0f, 0.0f}},
        {{0, 0}, 1280, 720, {-640.0f, 360.0f, 0.0f}},
        {{1280, 720}, 1280, 720, {640.0f, -360.0f, 0.0f}},
        // Full screen on a 1600 x 1000 desktop: the 1280 x 720 picture fills the whole client area.
        {{800, 500}, 1600, 1000, {0.0f, 0.0f, 0.0f}},
        {{0, 0}, 1600, 1000, {-640.0f, 360.0f, 0.0f}},
        {{1600, 1000}, 1600, 1000, {640.0f, -360.0f, 0.0f}},
        {{400, 250}, 1600, 1000, {-320.0f, 180.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        // The point is scaled from the client size to 1280 x 720, then centred with y flipped. For
        // example, (400, 250) in 1600 x 1000 scales to (320, 180), which gives 320 - 640 = -320
        // and 360 - 180 = 180.
        const Vec3 m = InputSystem::MapClientPoint(c.client, 1280, 720, c.clientWidth, c.clientHeight);
        EXPECT_EQ(m, c.expected) << c.client.x << "," << c.client.y << " in " << c.clientWidth;
    }
}

TEST_F(InputTest, WithoutAWindowTheConfiguredSizeIsTheClientSize)
{
    input->cursorPoint = {0, 0};
    // With no window, the configured 1280 x 720 size stands in for the client size, so the corner
    // (0, 0) maps to (-640, 360). The negated form flips both signs.
    EXPECT_EQ(input->GetMousePosition(), Vec3(-640.0f, 360.0f, 0.0f));
    EXPECT_EQ(input->GetMousePositionNegated(), Vec3(640.0f, -360.0f, 0.0f));
}

TEST_F(InputTest, FramePutsTheCursorsTopLeftCornerAtTheMouse)
{
    TestSupport::FakeClock clock;
    // lastFrameTime is set to the fake clock's current time since start, so moving the clock 17 ms
    // ahead makes the frame due at the 60 FPS step.
    GameEngine::GetInstance()->lastFrameTime = clock.now - GameEngine::GetInstance()->startTime;
    Platform::SetCursorClientPos(100, 50);
    clock.now += 17;
    engine->RunFrame();
    EXPECT_EQ(input->cursorPoint.x, 100);
    EXPECT_EQ(input->cursorPoint.y, 50);
    const Transform* transform = input->cursorObject->GetComponent<Transform>();
    // The mouse at (100, 50) maps to (-540, 310). Shifting by half the quad's size, +6 on x and
    // -11 on y, puts the quad's centre there, so its top-left corner sits on the mouse.
    EXPECT_EQ(transform->position, Vec3(-540.0f + 6.0f, 310.0f - 11.0f, -1.2f));
    // Placed and refreshed before the draw of the same frame.
    EXPECT_EQ(input->cursorObject->GetComponent<Mesh>()->modelMatrix, transform->model);
}
