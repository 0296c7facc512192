#include "game/objects/ZelPopUpTrigger.h"
#include "engine/core/Factory.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Serializer.h"
#include "game/objects/PanelParts.h"
#include "game/objects/TriggerArea.h"
#include "game/player/PlayerIds.h"
#include <imgui.h>

using namespace KestrelEngine;

namespace
{
constexpr int kNoPrompt = -1;
constexpr int kFluidFormMode = 1;
} // namespace

ZelPopUpTrigger::ZelPopUpTrigger(BoundingBox* ownBox) : box(ownBox) {}

void ZelPopUpTrigger::Update()
{
    ZelPlayer* player = TriggerArea::Player();
    if (player == nullptr)
    {
        return;
    }
    if (areaFromScale && box != nullptr)
    {
        TriggerArea::FitToScale(*box, *owner);
    }
    if (!TriggerArea::PlayerInside(box, *player))
    {
        if (player->popUpBox == box)
        {
            player->ShowPrompt(kNoPrompt);
        }
        return;
    }
    const int prompt = PromptFor(player->formIndex);
    if (prompt != kNoPrompt)
    {
        player->ShowPrompt(prompt);
    }
    player->popUpBox = box;
}

int ZelPopUpTrigger::PromptFor(int formIndex) const
{
    if (promptId == kSpacePrompt)
    {
        return formIndex == PlayerForm::Liquid ? kSpacePrompt : kNoPrompt;
    }
    if (promptId != kUpPrompt)
    {
        return kNoPrompt;
    }
    if (formMode == kFluidFormMode)
    {
        return formIndex == PlayerForm::Liquid || formIndex == PlayerForm::Gas ? kUpPrompt : kNoPrompt;
    }
    if (formMode == 0 || formMode == 2)
    {
        return formIndex == PlayerForm::Solid ? kUpPrompt : kNoPrompt;
    }
    return kNoPrompt;
}

void ZelPopUpTrigger::Deserialize(Serializer& serializer)
{
    RecordReader record(serializer, "\"PopUpTrigger\" record");
    record.Int("prompt id", promptId);
    record.Int("form mode", formMode);
    record.ReportShort();
}

void ZelPopUpTrigger::Serialize(Serializer& /*serializer*/)
{
    // No writing serialiser exists: the record would be the prompt id and the form mode.
}

bool ZelPopUpTrigger::Inspect(GameObject* object)
{
    GameObject* holder = object != nullptr ? object : owner;
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("PopUpTrigger", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Separator();
        ImGui::TextColored(PanelParts::kGreen, "Interaction pop-up ID: ");
        ImGui::SameLine(105.0f);
        ImGui::SetNextItemWidth(70.0f);
        ImGui::DragInt("###popupid", &promptId, 1.0f, 0, 0, "%d");
        // Removal deletes this component: nothing below may touch its members.
        kept = !PanelParts::RemoveButton<ZelPopUpTrigger>(holder);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}

template <>
void KestrelEngine::CreateComponent<ZelPopUpTrigger>(GameObject* object, Serializer* serializer,
                                                     const std::string& name)
{
    const bool boxGiven = object->HasComponent<BoundingBox>();
    if (!boxGiven)
    {
        object->AddComponent<BoundingBox>();
    }
    BoundingBox* box = object->GetComponent<BoundingBox>();
    box->ownerTransform = object->GetComponent<Transform>();
    ZelPopUpTrigger* made = object->AddComponent<ZelPopUpTrigger>(box);
    made->name = name;
    made->areaFromScale = !boxGiven;
    if (serializer != nullptr)
    {
        made->Deserialize(*serializer);
    }
}
