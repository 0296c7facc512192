#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include <cstdint>
#include <imgui.h>

// Pieces the level objects' inspector panels share.
namespace PanelParts
{
inline const ImVec4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);

// The "Remove Component" button, two lines down: the box follows its owner by itself again and T
// leaves the owner, which deletes it. True when T was removed (the caller must not touch it then).
template <typename T> bool RemoveButton(KestrelEngine::GameObject* holder)
{
    ImGui::NewLine();
    ImGui::NewLine();
    ImGui::SameLine(100.0f);
    if (!ImGui::Button("Remove Component") || holder == nullptr)
    {
        return false;
    }
    if (auto* box = holder->GetComponent<KestrelEngine::BoundingBox>())
    {
        box->ownerTransform = holder->GetComponent<KestrelEngine::Transform>();
    }
    holder->RemoveComponent<T>();
    return true;
}

// A green label and a narrow int field beside it.
inline void IntField(const char* label, const char* id, int32_t& value)
{
    ImGui::TextColored(kGreen, label);
    ImGui::SameLine(105.0f);
    ImGui::SetNextItemWidth(70.0f);
    ImGui::DragInt(id, &value, 1.0f, 0, 0, "%d");
}

// An open tree node titled title: fields() between separators, then the remove button. False when T
// was removed (fields may not touch T after that, and nothing follows them).
template <typename T, typename Fields>
bool Panel(const char* title, KestrelEngine::GameObject* holder, Fields fields)
{
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx(title, ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Separator();
        fields();
        kept = !RemoveButton<T>(holder);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}
} // namespace PanelParts
