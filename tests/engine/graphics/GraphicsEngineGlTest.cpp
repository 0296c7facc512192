#include "GraphicsTestImages.h"
#include "PngFixtures.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "support/GlTestWindow.h"
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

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

// An image with a side over the driver's texture limit would upload to nothing and draw black: it is
// refused by name, with the limit, and no texture is made for it.
TEST(GraphicsEngineGl, ImageOverTheTextureLimitIsRefusedByName)
{
    TestSupport::GlTestWindow gl;
    ASSERT_EQ(gl.Error(), "");
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    GraphicsTest::ImageFolder images;
    const std::string wide = images.Prefix() + "Wide.png";
    ASSERT_TRUE(GraphicsTest::WriteGreyPng(wide, limit + 1, 1));
    const std::string fits = images.Prefix() + "Fits.png";
    ASSERT_TRUE(GraphicsTest::WriteGreyPng(fits, limit, 1));
    CoreTest::LogCapture log;
    Mesh tooWide;
    tooWide.SetTexture(wide, kGlNearest);
    Mesh atLimit;
    atLimit.SetTexture(fits, kGlNearest);
    EXPECT_EQ(tooWide.texture->glTexture, 0u);
    EXPECT_NE(atLimit.texture->glTexture, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<std::string> lines = log.Complaints();
    ASSERT_EQ(lines.size(), 1u) << log.Text();
    // The line for each limit a driver the tests draw with may have (Mesa's llvmpipe: 16384).
    const std::map<GLint, std::string> kReasons = {
        {8192, "8,193 x 1 is too large for the graphics driver: a side may be at most 8,192 pixels"},
        {16384, "16,385 x 1 is too large for the graphics driver: a side may be at most 16,384 pixels"},
        {32768, "32,769 x 1 is too large for the graphics driver: a side may be at most 32,768 pixels"}};
    const auto reason = kReasons.find(limit);
    ASSERT_NE(reason, kReasons.end()) << "no line written for a limit of " << limit;
    EXPECT_EQ(lines[0], "error: Cannot load image " + wide + ": " + reason->second + "\n");
}
