#include "editor/ZelLevelEditor.h"
#include "engine/core/Timer.h"
#include <imgui.h>

ZelLevelEditor::ZelLevelEditor() : timerId(KestrelEngine::Timer::GetInstance()->AddTimer(0.2f))
{
    if (ImGui::GetCurrentContext() == nullptr)
    {
        return;
    }
    ImGuiStyle& style = ImGui::GetStyle();
    style.FrameRounding = 5.0f;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
    style.Colors[ImGuiCol_ChildBg] = ImVec4(0.0f, 0.0f, 0.0f, 255.0f);
}

void ZelLevelEditor::CreateIfMissing()
{
    if (!Exists())
    {
        GetInstance();
    }
}
