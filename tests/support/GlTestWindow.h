#pragma once
#include "platform/GlContext.h"
#include "platform/Window.h"
#include "support/XvfbServer.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport
{
// A real 1280 x 720 game window with OpenGL on a private Xvfb (Mesa's software renderer), with the engine
// constructed from the checkout's Resources and the graphics engine started on it. For tests that draw
// and read the pixels back. A window `shrink` times smaller each way shows the same view in fewer pixels
// (the projection comes from the configured size), for tests that read many frames.
class GlTestWindow
{
public:
    explicit GlTestWindow(int shrink = 1);
    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    // Empty when the window and OpenGL run; otherwise why not.
    const std::string& Error() const { return error; }

    // Clears with the graphics engine's frame set-up (as the frame does before drawing).
    void BeginFrame();
    // RGBA of the pixel at (x, y) counted from the top-left of the client area, read from the back buffer.
    std::array<uint8_t, 4> Pixel(int x, int y) const;
    // The whole back buffer, top row first.
    std::vector<uint8_t> ReadFrame() const;
    // Writes the back buffer as a PNG named fileName into the folder TIDEWELL_SHOTS names, for a person to
    // look at; nothing when it is not set.
    void SavePng(const std::string& fileName) const;

    int Width() const { return width; }
    int Height() const { return height; }

private:
    XvfbServer xvfb;
    Platform::Window window;
    Platform::GlContext context;
    int width = 0;
    int height = 0;
    std::string error;
};
} // namespace TestSupport
