#pragma once
#include "engine/math/Mat4.h"
#include "platform/FrameBuffer.h"
#include <array>
#include <cstddef>
#include <memory>

namespace KestrelEngine
{
class QuadBatch;
struct ProgramEntry;

// The picture of a world that stands still (the level under the pause tablet, the death or the clear
// message). While the game holds its world, the world's quads are drawn once, copied into an offscreen
// picture, and that picture stands in for them and the frame's clear until the world moves, the camera,
// the clear colour or the window changes. With a veil queued (the tablet's dark backdrop), everything
// drawn before it is held too, so the interface under the veil cannot make a still frame differ.
class HeldPicture
{
public:
    // What a frame would show the picture under.
    struct Frame
    {
        int width = 0;
        int height = 0;
        std::array<float, 3> clear{0.0f, 0.0f, 0.0f};
        Mat4 view = Mat4();
        Mat4 projection = Mat4();
    };

    HeldPicture() = default;
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;

    // The game's word, before each frame is drawn, on whether its world stands still.
    void Hold(bool still);
    // At the frame's set-up: a picture that no longer matches goes, and a new one is due once the camera
    // has come to rest (batched frames only: the picture is cut between runs of the queue).
    void BeginFrame(const Frame& frame, bool batching);
    // The picture stands in for the world (and its clear) this frame.
    bool Shown() const { return shown; }
    // Which picture lies under the frame (0: none), to tell a still frame from one that changed.
    int Number() const { return shown ? pictures : 0; }
    // A quad of program, queued now, is in the picture already: world quads, and while the picture holds
    // the interface under the veil, whatever comes before the veil.
    bool Covers(const ProgramEntry* program, const QuadBatch& queue) const;

    // The leading runs of the queue to draw before the picture is taken: 0 when none is due this frame or
    // the queue's world cannot be told from its interface.
    std::size_t RunsToCapture(const QuadBatch& queue) const;
    // The offscreen buffer sized for the frame; false when GL cannot make it. Binds a texture.
    bool Prepare(const Frame& frame);
    // Copies the screen (the runs to capture drawn on it) into the picture, which stands in from now on.
    void Take(const Frame& frame, const QuadBatch& queue);
    // After the frame's queue is drawn: a picture that held the interface under a veil the frame no longer
    // drew goes, so the interface is live from the next frame.
    void EndFrame(const QuadBatch& queue);
    // The picture in place of the frame's clear.
    void CopyToScreen();
    // The GL objects go with the context; without one they are only forgotten.
    void Release(bool glReady);

private:
    std::unique_ptr<Platform::FrameBuffer> buffer;
    bool hold = false;
    bool shown = false;
    bool captureDue = false;
    // Pictures taken so far: each new one is a new look.
    int pictures = 0;
    // The picture has the interface under the veil in it.
    bool underVeil = false;
    // What the picture was taken under.
    std::array<float, 3> clear{0.0f, 0.0f, 0.0f};
    Mat4 view = Mat4();
    Mat4 projection = Mat4();
    // The camera of the frame before, to capture only once it has come to rest.
    Mat4 lastView = Mat4();
    Mat4 lastProjection = Mat4();
};
} // namespace KestrelEngine
