#include "support/HeadlessGuiFrame.h"
#include <imgui.h>

namespace TestSupport
{
HeadlessGuiFrame::HeadlessGuiFrame()
{
    // A context that already exists (a state test's) stays as it is and is current again afterwards.
    previous = ImGui::GetCurrentContext();
    own = ImGui::CreateContext();
    ImGui::SetCurrentContext(own);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800.0f, 600.0f);
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    Open();
}

HeadlessGuiFrame::~HeadlessGuiFrame()
{
    Close();
    ImGui::DestroyContext(own);
    ImGui::SetCurrentContext(previous);
}

void HeadlessGuiFrame::NextFrame()
{
    Close();
    Open();
}

void HeadlessGuiFrame::Open()
{
    ImGui::NewFrame();
    // The whole display, so that a panel's widgets are on screen for the mouse.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("Inspector");
}

void HeadlessGuiFrame::Close()
{
    ImGui::End();
    ImGui::EndFrame();
}
} // namespace TestSupport
