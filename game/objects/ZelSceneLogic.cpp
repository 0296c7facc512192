#include "game/objects/ZelSceneLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "game/objects/PanelParts.h"
#include <imgui.h>

using namespace KestrelEngine;

namespace
{
const ImVec4 kLabelGreen(0.0f, 1.0f, 0.0f, 1.0f);

void IntField(const char* label, const char* id, int32_t* value)
{
    ImGui::TextColored(kLabelGreen, "%s", label);
    ImGui::SetNextItemWidth(70.0f);
    ImGui::DragInt(id, value, 1.0f, 0, 0, "%d");
}
} // namespace

void ZelSceneLogic::Deserialize(Serializer& serializer)
{
    serializer.ReadInt(transitLevel);
    serializer.ReadInt(playerSpawnIndex);
}

void ZelSceneLogic::Serialize(Serializer& /*serializer*/)
{
    // The serialiser has no writer: the record would be the transit level and the spawn index.
}

bool ZelSceneLogic::Inspect(GameObject* object)
{
    GameObject* holder = object != nullptr ? object : owner;
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("Scene transition", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Separator();
        IntField("Transit level: ", "###m", &transitLevel);
        IntField("Player spawn index: ", "###s", &playerSpawnIndex);
        // Removal deletes this component: nothing below may touch its members.
        kept = !PanelParts::RemoveButton<ZelSceneLogic>(holder);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}
