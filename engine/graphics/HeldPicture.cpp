/*
 * Decides, frame by frame, when an offscreen copy of a still world is drawn instead of the world
 * itself, and drops that copy once anything it was taken under changes. BeginFrame sets
 * captureDue; the renderer then draws RunsToCapture runs, calls Prepare and then Take. Later
 * frames skip the quads Covers names and call CopyToScreen in place of the clear. EndFrame drops a
 * picture holding a veil's underlay once no veil is drawn.
 */
#include "engine/graphics/HeldPicture.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/QuadBatch.h"

namespace KestrelEngine
{
void HeldPicture::Hold(bool still)
{
    hold = still;
    if (!still)
    {
        // At once: the world may be rebuilt (a new level) before the next frame asks again.
        shown = false;
    }
}

void HeldPicture::BeginFrame(const Frame& frame, bool batching)
{
    // Read before lastView and lastProjection are overwritten, so a capture waits until two frames
    // in a row share one camera.
    const bool cameraResting = frame.view == lastView && frame.projection == lastProjection;
    lastView = frame.view;
    lastProjection = frame.projection;
    // A picture goes when the hold ends, or when the window size, clear colour or camera differs
    // from what it was taken under.
    if (shown && (!hold || buffer->Width() != frame.width || buffer->Height() != frame.height ||
                  clear != frame.clear || !(view == frame.view) || !(projection == frame.projection)))
    {
        shown = false;
    }
    captureDue = hold && !shown && cameraResting && batching;
}

bool HeldPicture::Covers(const ProgramEntry* program, const QuadBatch& queue) const
{
    // A program that has a view uniform draws world quads. Any other quad is covered only when the
    // picture holds the underlay and no veil has been marked yet this frame, so the quad comes
    // before the veil.
    return shown && program != nullptr && (program->viewLocation >= 0 || (underVeil && !queue.VeilMarked()));
}

std::size_t HeldPicture::RunsToCapture(const QuadBatch& queue) const
{
    if (!captureDue)
    {
        return 0;
    }
    // With a veil marked, all runs under it are drawn before the capture; otherwise only the world
    // runs at the head of the queue are drawn.
    return queue.VeilMarked() ? queue.RunsUnderVeil() : queue.LeadingWorldRuns();
}

bool HeldPicture::Prepare(const Frame& frame)
{
    if (buffer == nullptr)
    {
        buffer = std::make_unique<Platform::FrameBuffer>();
    }
    return buffer->Resize(frame.width, frame.height);
}

void HeldPicture::Take(const Frame& frame, const QuadBatch& queue)
{
    buffer->CopyFromScreen();
    view = frame.view;
    projection = frame.projection;
    clear = frame.clear;
    underVeil = queue.VeilMarked();
    shown = true;
    ++pictures;
}

void HeldPicture::EndFrame(const QuadBatch& queue)
{
    captureDue = false;
    if (shown && underVeil && !queue.VeilMarked())
    {
        shown = false;
    }
}

void HeldPicture::CopyToScreen()
{
    buffer->CopyToScreen();
}

void HeldPicture::Release(bool glReady)
{
    if (buffer != nullptr && !glReady)
    {
        buffer->Abandon();
    }
    buffer.reset();
}
} // namespace KestrelEngine
