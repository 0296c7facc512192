#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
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
} // namespace PanelParts
