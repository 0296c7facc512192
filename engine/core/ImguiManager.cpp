/*
 * Wraps the GUI library's lifetime and per-frame calls. CreateGuiContext must come first;
 * InitRenderer follows once an OpenGL context is current; each frame then pairs BeginGuiFrame with
 * RenderGuiFrame, and Shutdown ends it all. frameOpen keeps that pairing: a begin while a frame is
 * open and a render with none open both do nothing. Without a renderer, frames are still built but
 * nothing is drawn. WantsKeyboard is the test the input system uses to keep typed keys away from
 * the game.
 */
#include "engine/core/ImguiManager.h"
#include "engine/graphics/GraphicsEngine.h"
#include "platform/Clipboard.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <string>

namespace KestrelEngine
{
namespace
{
// The library finds navigation and shortcut keys through KeyMap, so these codes must be the same
// indices at which key states are fed in.
void MapKeys(ImGuiIO& io)
{
    namespace Vk = Platform::Vk;
    io.KeyMap[ImGuiKey_Tab] = Vk::Tab;
    io.KeyMap[ImGuiKey_LeftArrow] = Vk::Left;
    io.KeyMap[ImGuiKey_RightArrow] = Vk::Right;
    io.KeyMap[ImGuiKey_UpArrow] = Vk::Up;
    io.KeyMap[ImGuiKey_DownArrow] = Vk::Down;
    io.KeyMap[ImGuiKey_PageUp] = Vk::Prior;
    io.KeyMap[ImGuiKey_PageDown] = Vk::Next;
    io.KeyMap[ImGuiKey_Home] = Vk::Home;
    io.KeyMap[ImGuiKey_End] = Vk::End;
    io.KeyMap[ImGuiKey_Insert] = Vk::Insert;
    io.KeyMap[ImGuiKey_Delete] = Vk::Delete;
    io.KeyMap[ImGuiKey_Backspace] = Vk::Back;
    io.KeyMap[ImGuiKey_Space] = Vk::Space;
    io.KeyMap[ImGuiKey_Enter] = Vk::Return;
    io.KeyMap[ImGuiKey_Escape] = Vk::Escape;
    // Keypad Enter shares the Return code, so both keys act as Enter.
    io.KeyMap[ImGuiKey_KeyPadEnter] = Vk::Return;
    // Letters use their uppercase character codes. Only the six the library uses for text-field
    // shortcuts are mapped.
    io.KeyMap[ImGuiKey_A] = 'A';
    io.KeyMap[ImGuiKey_C] = 'C';
    io.KeyMap[ImGuiKey_V] = 'V';
    io.KeyMap[ImGuiKey_X] = 'X';
    io.KeyMap[ImGuiKey_Y] = 'Y';
    io.KeyMap[ImGuiKey_Z] = 'Z';
}

// Text fields read Ctrl+A/C/V/X/Z through these flags.
void FeedModifiers(ImGuiIO& io)
{
    namespace Vk = Platform::Vk;
    io.KeyCtrl = Platform::IsKeyDown(Vk::Control);
    io.KeyShift = Platform::IsKeyDown(Vk::Shift);
    io.KeyAlt = Platform::IsKeyDown(Vk::Menu);
    // Super is set while either Windows key is held.
    io.KeySuper = Platform::IsKeyDown(Vk::LWin) || Platform::IsKeyDown(Vk::RWin);
}

void SetClipboard(void*, const char* text)
{
    // A null text is passed on as an empty string.
    Platform::SetClipboardText(text != nullptr ? text : "");
}

const char* GetClipboard(void*)
{
    // The library copies the text before it asks again.
    static std::string text;
    // The static buffer keeps the returned pointer valid after the call returns; each call
    // overwrites it.
    text = Platform::GetClipboardText();
    return text.c_str();
}
} // namespace

void ImguiManager::CreateGuiContext()
{
    // A second call keeps the existing context and its settings.
    if (ImGui::GetCurrentContext() != nullptr)
    {
        return;
    }
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.IniFilename = nullptr; // nothing is written during play
    io.LogFilename = nullptr;
    ImGui::StyleColorsClassic();
    MapKeys(io);
    io.SetClipboardTextFn = SetClipboard;
    io.GetClipboardTextFn = GetClipboard;
    io.ClipboardUserData = nullptr;
}

bool ImguiManager::WantsKeyboard()
{
    const ImGuiContext* g = ImGui::GetCurrentContext();
    // With no context, or with the library not asking for the keyboard, keys belong to the game.
    if (g == nullptr || !ImGui::GetIO().WantCaptureKeyboard)
    {
        return false;
    }
    // The library focuses its fallback window when it first appears, for one frame: that is no window
    // anyone typed into.
    const ImGuiWindow* focused = g->NavWindow;
    // A nonzero ActiveId means a widget, such as a text field being edited, is in use.
    return g->ActiveId != 0 || (focused != nullptr && !focused->IsFallbackWindow);
}

void ImguiManager::InitRenderer()
{
    // On a failed init rendererReady stays false, so a later call tries again.
    if (!rendererReady && ImGui::GetCurrentContext() != nullptr)
    {
        rendererReady = ImGui_ImplOpenGL3_Init(glslVersion.c_str());
    }
}

void ImguiManager::BeginGuiFrame(float deltaTime, int displayWidth, int displayHeight, int mouseX, int mouseY)
{
    // A second begin inside an open frame is ignored, so NewFrame never runs twice.
    if (ImGui::GetCurrentContext() == nullptr || frameOpen)
    {
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    if (rendererReady)
    {
        ImGui_ImplOpenGL3_NewFrame();
    }
    else if (!io.Fonts->IsBuilt())
    {
        // Without a renderer the atlas still has to exist for widgets to lay out.
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Building the atlas here satisfies the library's font check in NewFrame; the pixels are
        // not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    // A zero or negative size, as with a minimised window, is clamped to 1, since the library
    // needs a positive display size.
    io.DisplaySize = ImVec2(static_cast<float>(displayWidth > 0 ? displayWidth : 1),
                            static_cast<float>(displayHeight > 0 ? displayHeight : 1));
    // For example, a first frame with deltaTime 0 steps by 1/60, about 0.0167 s, because the
    // library needs a positive time step.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    io.MousePos = ImVec2(static_cast<float>(mouseX), static_cast<float>(mouseY));
    FeedModifiers(io);
    ImGui::NewFrame();
    frameOpen = true;
}

void ImguiManager::RenderGuiFrame()
{
    if (!frameOpen)
    {
        return;
    }
    // The flag is cleared before Render, so RedrawGui can draw this frame again afterwards.
    frameOpen = false;
    ImGui::Render();
    DrawGui();
}

void ImguiManager::RedrawGui()
{
    if (ImGui::GetCurrentContext() != nullptr && !frameOpen)
    {
        DrawGui();
    }
}

void ImguiManager::DrawGui()
{
    ImDrawData* data = ImGui::GetDrawData();
    // An empty or missing frame draws nothing and leaves the graphics engine's queue alone.
    if (!rendererReady || data == nullptr || !data->Valid || data->TotalVtxCount == 0)
    {
        return;
    }
    // The queued quads are under the panels.
    GraphicsEngine::GetInstance()->DrawingDirectly();
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

void ImguiManager::Shutdown()
{
    if (ImGui::GetCurrentContext() == nullptr)
    {
        return;
    }
    if (frameOpen)
    {
        // Closes a frame that was begun but never rendered, before the renderer and context are
        // destroyed.
        ImGui::EndFrame();
        frameOpen = false;
    }
    if (rendererReady)
    {
        // The renderer goes before the context it was created under.
        ImGui_ImplOpenGL3_Shutdown();
        rendererReady = false;
    }
    ImGui::DestroyContext();
}
} // namespace KestrelEngine
