#pragma once
#include <cstdint>

namespace Platform
{
// An offscreen picture: a framebuffer object with one RGBA colour texture. Needs a current GL context
// for every call but the size queries; Release (and the destructor) must run while it is still current.
class FrameBuffer
{
public:
    FrameBuffer() = default;
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Makes or remakes the buffer at width x height; false when GL cannot complete it.
    bool Resize(int width, int height);
    // Copies the window's back buffer into the picture, pixel for pixel (the sizes are equal).
    void CopyFromScreen() const;
    // Copies the whole picture to the window's back buffer, pixel for pixel.
    void CopyToScreen() const;
    // Idempotent; the destructor calls it.
    void Release();
    // Forgets the names without GL: their context is gone, and they went with it.
    void Abandon();

    bool Ready() const { return frameBuffer != 0; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    uint32_t frameBuffer = 0;
    uint32_t colour = 0;
    int width = 0;
    int height = 0;
};
} // namespace Platform
