#include "editor/ZelLevelEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/Timer.h"
#include <imgui.h>
#include <string>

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

bool ZelLevelEditor::InspectComponents(KestrelEngine::GameObject& object)
{
    for (std::size_t k = 0; k < object.components.size(); ++k)
    {
        if (!object.components[k]->Inspect(&object))
        {
            return false;
        }
    }
    return true;
}

void ZelLevelEditor::ShowInspectors(const std::vector<KestrelEngine::GameObject*>& objects)
{
    if (!debugMode || ImGui::GetCurrentContext() == nullptr || !KestrelEngine::ImguiManager::Exists() ||
        !KestrelEngine::ImguiManager::GetInstance()->InFrame())
    {
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(900.0f, 20.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360.0f, 600.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector"))
    {
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            KestrelEngine::GameObject* object = objects[i];
            if (object == nullptr)
            {
                continue;
            }
            ImGui::PushID(static_cast<int>(i));
            const std::string title = object->objectName + " " + std::to_string(i);
            if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
            {
                InspectComponents(*object);
            }
            ImGui::PopID();
        }
    }
    ImGui::End();
}
