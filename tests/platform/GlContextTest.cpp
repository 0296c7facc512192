#include "platform/GlContext.h"
#include "platform/MessagePump.h"
#include "platform/Window.h"
#include "support/XvfbServer.h"
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Platform;

namespace
{
TEST(GlContextTest, ClearsTheWholeClientAreaUnderX11)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    Window window;
    ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1280, 720)) << window.LastError();
    window.Show();
    GlContext gl;
    ASSERT_TRUE(gl.Create(window)) << gl.LastError();
    EXPECT_TRUE(gl.IsCurrent());

    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_GE(major * 10 + minor, 33);
    // The default framebuffer is the client area, pixel for pixel.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 720);

    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLint corners[][2] = {{0, 0}, {1279, 719}, {640, 360}};
    for (const auto& at : corners)
    {
        unsigned char pixel[4] = {};
        glReadPixels(at[0], at[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], 51, 1) << at[0] << "," << at[1];
        EXPECT_NEAR(pixel[1], 102, 1);
        EXPECT_NEAR(pixel[2], 153, 1);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    gl.Swap();

    gl.Release();
    EXPECT_FALSE(gl.IsCurrent());
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    gl.Release();
    // A second context on the same window works after the first is gone.
    ASSERT_TRUE(gl.Create(window)) << gl.LastError();
}

// Full screen on an X server without a window manager leaves the window at 1280 x 720 while SDL takes
// the screen's size: a picture drawn for the client size still reaches the window's top-right corner.
TEST(GlContextTest, FullScreenDrawsForTheSizeTheWindowReallyHas)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    Window window;
    ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1280, 720)) << window.LastError();
    window.Show();
    GlContext gl;
    ASSERT_TRUE(gl.Create(window)) << gl.LastError();
    window.SetFullscreen(true);
    MessagePump pump;
    Message message;
    for (int pass = 0; pass < 20; ++pass)
    {
        SDL_Delay(10);
        while (pump.Peek(message))
        {
        }
    }
    int width = 0;
    int height = 0;
    window.GetClientSize(width, height);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A marker in the top-right corner of the area drawn for.
    glEnable(GL_SCISSOR_TEST);
    glScissor(width - 8, height - 8, 8, 8);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    unsigned char pixel[4] = {};
    glReadPixels(1275, 715, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255) << "client size " << width << " x " << height;
    EXPECT_EQ(pixel[1], 0);
}

TEST(GlContextTest, FailsCleanlyWithoutAUsableDisplay)
{
    for (const char* driver : {"offscreen", "dummy"})
    {
        SCOPED_TRACE(driver);
        setenv("SDL_VIDEODRIVER", driver, 1);
        Window window;
        ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1280, 720)) << window.LastError();
        GlContext gl;
        EXPECT_FALSE(gl.Create(window));
        EXPECT_FALSE(gl.IsCurrent());
        EXPECT_FALSE(gl.LastError().empty());
        EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    }
}

TEST(GlContextTest, NeedsAnOpenWindow)
{
    Window window;
    GlContext gl;
    EXPECT_FALSE(gl.Create(window));
    EXPECT_NE(gl.LastError().find("window"), std::string::npos);
}
} // namespace
