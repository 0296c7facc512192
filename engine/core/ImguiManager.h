#pragma once
#include "engine/core/Singleton.h"
#include <string>

namespace KestrelEngine
{
// Keeps the GUI library's set-up in one place: its context, key map, renderer and per-frame calls.
class ImguiManager : public Singleton<ImguiManager>
{
public:
    // GUI context with keyboard navigation, the classic style and the 22-key map of virtual-key codes.
    void CreateGuiContext();
    // The OpenGL 3 renderer; only once a GL context is current.
    void InitRenderer();
    // Begins a GUI frame (display size, time step and mouse set here); works without a renderer.
    void BeginGuiFrame(float deltaTime, int displayWidth, int displayHeight, int mouseX, int mouseY);
    // Ends the frame and draws it when a renderer exists.
    void RenderGuiFrame();
    // Draws the last ended frame once more (a read-back of a picture already shown); nothing when none.
    void RedrawGui();
    // Renderer objects and the context go, while the GL context is still current.
    void Shutdown();

    // A text field is being typed into, or a GUI window has the keyboard focus: keys are the GUI's.
    static bool WantsKeyboard();

    bool HasRenderer() const { return rendererReady; }
    bool InFrame() const { return frameOpen; }

    std::string glslVersion = "#version 150";

private:
    void DrawGui();

    bool rendererReady = false;
    bool frameOpen = false;
};
} // namespace KestrelEngine
