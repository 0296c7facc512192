#include "engine/graphics/GraphicsEngine.h"
#include "support/GlTestWindow.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

TEST(GraphicsEngineGl, ClearColourSetDuringAFrameShowsFromTheNextClear)
{
    TestSupport::GlTestWindow gl;
    ASSERT_EQ(gl.Error(), "");
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    gl.BeginFrame();
    EXPECT_EQ(gl.Pixel(640, 360), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    graphics->clearColour = {0.2f, 0.2f, 0.2f};
    gl.BeginFrame(); // clears with the old colour, then sets the new one
    EXPECT_EQ(gl.Pixel(0, 0)[0], 0);
    gl.BeginFrame();
    EXPECT_NEAR(gl.Pixel(1279, 719)[0], 51, 1);
}
