/*
 * Tests Button, which shows one of three screen quads for its normal, pressed and hovered looks.
 * It tracks hover, press and a latched click from the mouse position and the left button. The
 * fixture makes a 100 x 40 button at (10, 20) in a 1280 x 720 picture and points the texture
 * folder at the game textures. Shown reports which single look is active. The tests cover the open
 * edges of the hit area, press and release sequences, moving the button, textures and depth,
 * reading input from the input system, and scaling a larger full-screen client area.
 */
#include "engine/graphics/Button.h"
#include "../core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "support/TempResources.h"
#include "support/XvfbServer.h"
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
// A 100 x 40 button centred at (10, 20): x from -40 to 60, y from 0 to 40.
class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        // SetTexture puts this folder in front of each file name.
        gameDataPaths[GameKey::TextureFolder] = "../Resources/Textures/Game/";
        button = Factory::GetInstance()->Create<Button>(100.0f, 40.0f);
        button->SetPosition(10.0f, 20.0f);
    }
    void TearDown() override
    {
        gameDataPaths.clear();
        Platform::ClearKeyStates();
    }

    // Which look is shown: the index of the one active object, -1 unless exactly one is.
    int Shown() const
    {
        // -1 covers both no active look and more than one, as happens before the first update when
        // all three are active.
        int shown = -1;
        int count = 0;
        for (int i = 0; i < 3; ++i)
        {
            if (button->stateObjects[i]->active)
            {
                shown = i;
                ++count;
            }
        }
        return count == 1 ? shown : -1;
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
    Button* button = nullptr;
};

const Vec3 kInside(10.0f, 20.0f, 0.0f);
const Vec3 kOutside(200.0f, 20.0f, 0.0f);
} // namespace

TEST_F(ButtonTest, EdgesAreOutside)
{
    struct Case
    {
        Vec3 mouse;
        bool hovered;
    };
    // Hover needs the point to be strictly inside: x between -40 and 60 and y between 0 and 40.
    // Points on any edge, such as x -40 or y 40, count as outside.
    const Case cases[] = {
        {{10.0f, 20.0f, 0.0f}, true},   {{-39.9f, 0.1f, 0.0f}, true},  {{59.9f, 39.9f, 0.0f}, true},
        {{-40.0f, 20.0f, 0.0f}, false}, {{60.0f, 20.0f, 0.0f}, false}, {{10.0f, 0.0f, 0.0f}, false},
        {{10.0f, 40.0f, 0.0f}, false},  {{0.0f, 0.0f, 0.0f}, false},   {{-60.0f, -20.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mouse.x << ", " << c.mouse.y);
        button->Update(c.mouse, false);
        EXPECT_EQ(button->hovered, c.hovered);
        EXPECT_EQ(Shown(), c.hovered ? Button::Hovered : Button::Normal);
    }
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheButton)
{
    struct Step
    {
        Vec3 mouse;
        bool down;
        int shown;
        bool clicked;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
    };
    // A click needs the press to start over the button and the release to happen over it. Sliding
    // off while held shows Normal, and sliding back shows Pressed again. A press that began
    // outside only ever shows Hovered.
    const Case cases[] = {
        {"press inside, release inside",
         {{kInside, false, Button::Hovered, false},
          {kInside, true, Button::Pressed, false},
          {kInside, true, Button::Pressed, false},
          {kInside, false, Button::Hovered, true}}},
        {"press outside, slide in, release inside",
         {{kOutside, true, Button::Normal, false},
          {kInside, true, Button::Hovered, false},
          {kInside, false, Button::Hovered, false}}},
        {"press inside, slide off, release outside",
         {{kInside, true, Button::Pressed, false},
          {kOutside, true, Button::Normal, false},
          {kOutside, false, Button::Normal, false},
          {kInside, false, Button::Hovered, false}}},
        {"press inside, slide off and back, release inside",
         {{kInside, true, Button::Pressed, false},
          {kOutside, true, Button::Normal, false},
          {kInside, true, Button::Pressed, false},
          {kInside, false, Button::Hovered, true}}},
        {"a second press after a click outside",
         {{kOutside, true, Button::Normal, false},
          {kOutside, false, Button::Normal, false},
          {kInside, true, Button::Pressed, false},
          {kInside, false, Button::Hovered, true}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts released and outside. clicked is cleared by hand because no update
        // clears it.
        button->Update(kOutside, false); // start from rest
        button->clicked = false;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            button->Update(step.mouse, step.down);
            EXPECT_EQ(Shown(), step.shown);
            EXPECT_EQ(button->clicked, step.clicked);
        }
    }
}

TEST_F(ButtonTest, ClickStaysLatchedUntilTheOwnerClearsIt)
{
    button->Update(kInside, true);
    button->Update(kInside, false);
    ASSERT_TRUE(button->clicked);
    button->Update(kOutside, false);
    // Neither moving away nor a new press outside clears the latch.
    button->Update(kOutside, true);
    EXPECT_TRUE(button->clicked);
    button->clicked = false;
    button->Update(kInside, false);
    EXPECT_FALSE(button->clicked);
}

TEST_F(ButtonTest, MovedButtonIsTestedAtItsNewPlaceAtOnce)
{
    // SetPosition moves the hit area and each look's transform together, so no update is needed
    // before testing the new place.
    button->SetPosition(-300.0f, -100.0f);
    button->Update(Vec3(-300.0f, -100.0f, 0.0f), false);
    EXPECT_TRUE(button->hovered);
    button->Update(kInside, false);
    EXPECT_FALSE(button->hovered);
    for (GameObject* object : button->stateObjects)
    {
        // Each look keeps -1.2 as its z while x and y follow the button.
        EXPECT_EQ(object->GetComponent<Transform>()->position, Vec3(-300.0f, -100.0f, -1.2f));
    }
}

TEST_F(ButtonTest, ThreeScreenQuadsWithTheirOwnTexturesDepthAndActiveFlag)
{
    for (GameObject* object : button->stateObjects)
    {
        EXPECT_TRUE(object->active); // all three show until the first update
        EXPECT_EQ(object->GetComponent<Transform>()->scale, Vec3(100.0f, 40.0f, 1.0f));
        EXPECT_EQ(object->GetComponent<Mesh>()->vertices.size(), 4u);
        ASSERT_NE(object->GetComponent<SpriteAnim>(), nullptr);
        EXPECT_FALSE(object->GetComponent<SpriteAnim>()->configured);
    }
    const char* files[] = {"Play.png", "Play_Pressed.png", "Play_Hover.png"};
    for (int i = 0; i < 3; ++i)
    {
        // Indices 0 to 2 pick the look. SetTexture returns that look's SpriteAnim and names its
        // mesh texture after the folder plus the file, while index 3 returns null.
        SpriteAnim* anim = button->SetTexture(i, files[i]);
        GameObject* object = button->stateObjects[i];
        EXPECT_EQ(anim, object->GetComponent<SpriteAnim>());
        EXPECT_EQ(object->GetComponent<Mesh>()->texture->name,
                  std::string("../Resources/Textures/Game/") + files[i]);
        // An animation stays unconfigured until SetAnimation is called on it.
        anim->SetAnimation(1, 1, 0.0f, false, 1, -1);
        EXPECT_TRUE(anim->configured);
    }
    EXPECT_EQ(button->SetTexture(3, "x.png"), nullptr);

    button->stateObjects[0]->depthOffset = 0.5f;
    // DepthKey adds each object's own offset to the depth that SetDepth gives all three. 3.0 plus
    // 0.5 gives 3.5, and an object with no offset keeps 3.0.
    button->SetDepth(3.0f);
    EXPECT_FLOAT_EQ(button->stateObjects[0]->DepthKey(), 3.5f);
    EXPECT_FLOAT_EQ(button->stateObjects[2]->DepthKey(), 3.0f);

    // SetActive(false) hides all three looks, so Shown gives -1.
    button->SetActive(false);
    EXPECT_FALSE(button->active);
    EXPECT_EQ(Shown(), -1);
    button->Update(kOutside, false); // the next update shows one look again
    EXPECT_EQ(Shown(), Button::Normal);
}

TEST_F(ButtonTest, UpdateReadsTheMouseAndTheLeftButton)
{
    // Client pixel (650, 340) of a 1280 x 720 window is (10, 20) from the centre, y up.
    InputSystem::GetInstance()->cursorPoint = {650, 340};
    Platform::SetKeyDown(Platform::Vk::LButton, true);
    // Called with no arguments, Update reads the cursor point and the left button itself.
    button->Update();
    EXPECT_TRUE(button->pressed);
    Platform::SetKeyDown(Platform::Vk::LButton, false);
    button->Update();
    EXPECT_TRUE(button->clicked);
}

// In full screen the 1280 x 720 picture is stretched over a larger client area: the button must be hit
// where the picture shows it, not where the raw client pixel would be in a 1280 x 720 window.
TEST_F(ButtonTest, FullScreenClientAreaIsScaledBackBeforeTheHitTest)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    // The window is made 1600 x 1000 on a virtual display, while the engine keeps its 1280 x 720
    // picture size.
    Platform::Window window;
    ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1600, 1000)) << window.LastError();
    GameEngine* engine = GameEngine::GetInstance();
    ASSERT_EQ(engine->width, 1280);
    engine->window = &window;

    struct Case
    {
        CursorPoint client;
        bool hovered;
    };
    const Case cases[] = {
        // Client pixel x 0.8 and y 0.72 back to the picture, then from its centre with y up.
        {{800, 450}, true},  // (0, 36); unscaled it would be (160, -90)
        {{757, 493}, true},  // (-34.4, 5.04), near the lower left corner
        {{650, 340}, false}, // (-120, 115.2); only an unscaled 1280 x 720 window puts it at (10, 20)
        {{888, 450}, false}, // (70.4, 36): right of the button
        {{800, 443}, false}, // (0, 41.04): above it
    };
    // Worked example: (800, 450) times (0.8, 0.72) is (640, 324). Measured from the centre (640,
    // 360) with y up, that is (0, 36), which is inside the button.
    InputSystem* input = InputSystem::GetInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.client.x << ", " << c.client.y);
        input->cursorPoint = c.client;
        button->Update();
        EXPECT_EQ(button->hovered, c.hovered);
    }

    input->cursorPoint = {800, 450};
    // A press and release at the scaled hit point still make a click.
    Platform::SetKeyDown(Platform::Vk::LButton, true);
    button->Update();
    EXPECT_TRUE(button->pressed);
    Platform::SetKeyDown(Platform::Vk::LButton, false);
    button->Update();
    EXPECT_TRUE(button->clicked);
    // The window is a local that ends with the test, so the engine must not keep pointing at it.
    engine->window = nullptr;
}
