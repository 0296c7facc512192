/*
 * Marks which player forms an object kills, and edits those marks in a panel with one checkbox per
 * form.
 */
#include "game/objects/ZelDeathLogic.h"
#include "engine/core/Serializer.h"
#include "game/objects/PanelParts.h"

using namespace KestrelEngine;

bool ZelDeathLogic::IsDeadlyTo(int formIndex) const
{
    // Out-of-range forms are never deadly. For example, if deadly holds three flags, indexes -1
    // and 3 both give false.
    return formIndex >= 0 && formIndex < static_cast<int>(deadly.size()) && deadly[formIndex];
}

void ZelDeathLogic::Deserialize(Serializer& serializer)
{
    for (bool& flag : deadly)
    {
        // One int per form, read in flag order; any nonzero value marks that form deadly.
        int value = flag ? 1 : 0;
        serializer.ReadInt(value);
        flag = value != 0;
    }
}

void ZelDeathLogic::Serialize(Serializer&) {}

bool ZelDeathLogic::Inspect(GameObject* object)
{
    GameObject* holder = object != nullptr ? object : owner;
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("DeathLogic flags", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Separator();
        const char* labels[] = {"Solid: ", "Liquid: ", "Gas: "};
        for (std::size_t i = 0; i < deadly.size(); ++i)
        {
            // The checkbox writes straight into the flag, so an edit takes effect the same frame.
            ImGui::Checkbox(labels[i], &deadly[i]);
            ImGui::SameLine(25.0f);
            ImGui::NewLine();
        }
        // This deletes the component: nothing below may touch its members.
        kept = !PanelParts::RemoveButton<ZelDeathLogic>(holder);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}
