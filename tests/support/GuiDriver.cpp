/*
 * Drives a GUI by calling build() after each HeadlessGuiFrame::NextFrame and setting the mouse in
 * the library's IO state between frames. A widget is found by turning its path into the id the
 * library would give it, making that id the keyboard-navigation focus, and reading the focus
 * rectangle recorded when it is drawn. Press, release and moves then play out over later frames.
 */
#include "support/GuiDriver.h"
#include "support/HeadlessGuiFrame.h"
#include <imgui_internal.h>

namespace TestSupport
{
GuiDriver::GuiDriver(HeadlessGuiFrame& guiFrame, std::function<void()> builder)
    : frame(guiFrame), build(std::move(builder))
{
    // The first build fills the frame that HeadlessGuiFrame already has open.
    build();
    // A window's first frames choose its default keyboard focus, which would override the one set here.
    Frame();
    Frame();
}

void GuiDriver::Frame()
{
    frame.NextFrame();
    build();
}

unsigned int GuiDriver::IdOf(const Path& path) const
{
    // Tree nodes push their title on the id stack; columns and separators push nothing.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        ImGui::PushID(path[i].c_str());
    }
    const ImGuiID id = ImGui::GetID(path.back().c_str());
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        ImGui::PopID();
    }
    return id;
}

bool GuiDriver::Locate(const Path& path, ImVec2& centre)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImGuiID id = IdOf(path);
    ImGui::SetFocusID(id, window);
    Frame();
    // NavIdIsAlive is set only when a widget with the focused id was drawn in that frame, so a
    // path that names nothing fails here.
    if (g.NavId != id || !g.NavIdIsAlive)
    {
        return false;
    }
    centre = ImGui::WindowRectRelToAbs(window, window->NavRectRel[0]).GetCenter();
    return HoveredAfterMove(centre, id);
}

bool GuiDriver::HoveredAfterMove(const ImVec2& at, unsigned int id)
{
    ImGui::GetIO().MousePos = at;
    Frame();
    Frame();
    return ImGui::GetCurrentContext()->HoveredId == id;
}

bool GuiDriver::Click(const Path& path)
{
    ImVec2 centre;
    if (!Locate(path, centre))
    {
        return false;
    }
    ImGuiIO& io = ImGui::GetIO();
    // Press and release go in separate frames, so the widget sees the button go down and then up.
    io.MouseDown[0] = true;
    Frame();
    io.MouseDown[0] = false;
    Frame();
    return true;
}

bool GuiDriver::Drag(const Path& path, float dx)
{
    ImVec2 centre;
    if (!Locate(path, centre))
    {
        return false;
    }
    ImGuiIO& io = ImGui::GetIO();
    io.MouseDown[0] = true;
    Frame();
    // The move comes one frame after the press, once the field is held, so the field reads it as a
    // drag of dx pixels.
    io.MousePos = ImVec2(centre.x + dx, centre.y);
    Frame();
    io.MouseDown[0] = false;
    Frame();
    return true;
}
} // namespace TestSupport
