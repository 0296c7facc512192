#include "support/HeadlessGuiFrame.h"
#include <imgui.h>

namespace TestSupport
{
HeadlessGuiFrame::HeadlessGuiFrame()
{
    ImGui::CreateContext();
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
    ImGui::DestroyContext();
}

void HeadlessGuiFrame::NextFrame()
{
    Close();
    Open();
}

void HeadlessGuiFrame::Open()
{
    ImGui::NewFrame();
    ImGui::Begin("Inspector");
}

void HeadlessGuiFrame::Close()
{
    ImGui::End();
    ImGui::EndFrame();
}
} // namespace TestSupport
