#include "game/objects/ZelDialogueTrigger.h"
#include "engine/core/Factory.h"
#include "engine/core/InputSystem.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Serializer.h"
#include "game/audio/ZelSoundManager.h"
#include "game/objects/PanelParts.h"
#include "game/objects/TriggerArea.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/VirtualKeys.h"
#include <imgui.h>

using namespace KestrelEngine;

ZelDialogueTrigger::ZelDialogueTrigger(BoundingBox* ownBox) : box(ownBox) {}

void ZelDialogueTrigger::Reset()
{
    triggered = false;
    inside = false;
}

void ZelDialogueTrigger::Update()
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
    ZelDialogueSystem* dialogue = ZelDialogueSystem::GetInstance();
    if (player->noDeath || !TriggerArea::PlayerInside(box, *player))
    {
        inside = false;
    }
    else if (WantsToFire() && !player->turning)
    {
        Fire();
    }
    if (needsUp && !dialogue->IsShowing())
    {
        triggered = false; // the next Up press plays the sound again
    }
}

bool ZelDialogueTrigger::WantsToFire() const
{
    // An id without lines would hold the game with an empty box: such a trigger never fires.
    if (!ZelDialogueSystem::GetInstance()->HasLines(dialogueId))
    {
        return false;
    }
    if (needsUp)
    {
        return InputSystem::GetInstance()->IsKeyTriggered(Platform::Vk::Up);
    }
    return !(onlyOnce && triggered) && !inside;
}

void ZelDialogueTrigger::Fire()
{
    ZelDialogueSystem* dialogue = ZelDialogueSystem::GetInstance();
    if (!dialogue->IsShowing())
    {
        dialogue->Start(dialogueId, haltPhysics);
    }
    if (!triggered)
    {
        ZelSoundManager::GetInstance()->Play("Dialogue");
    }
    triggered = true;
    inside = true;
}

void ZelDialogueTrigger::Deserialize(Serializer& serializer)
{
    RecordReader record(serializer, "\"DialogueTrigger\" record");
    record.Int("dialogue id", dialogueId);
    record.Flag("halt physics", haltPhysics);
    record.Flag("only once", onlyOnce);
    record.Flag("needs Up", needsUp);
    record.ReportShort();
}

void ZelDialogueTrigger::Serialize(Serializer& /*serializer*/)
{
    // No writing serialiser exists: the record would be id, halt physics, only once, needs Up.
}

bool ZelDialogueTrigger::Inspect(GameObject* object)
{
    GameObject* holder = object != nullptr ? object : owner;
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("DialogueTrigger", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Separator();
        ImGui::TextColored(PanelParts::kGreen, "Dialogue ID: ");
        ImGui::SameLine(105.0f);
        ImGui::SetNextItemWidth(70.0f);
        ImGui::DragInt("###i", &dialogueId, 1.0f, 0, 0, "%d");
        ImGui::Checkbox("Halt physics on dialogue trigger", &haltPhysics);
        ImGui::SameLine(25.0f);
        ImGui::NewLine();
        ImGui::Checkbox("Trigger dialogue only once", &onlyOnce);
        ImGui::SameLine(25.0f);
        ImGui::NewLine();
        // Removal deletes this component: nothing below may touch its members.
        kept = !PanelParts::RemoveButton<ZelDialogueTrigger>(holder);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}

template <>
void KestrelEngine::CreateComponent<ZelDialogueTrigger>(GameObject* object, Serializer* serializer,
                                                        const std::string& name)
{
    const bool boxGiven = object->HasComponent<BoundingBox>();
    if (!boxGiven)
    {
        object->AddComponent<BoundingBox>();
    }
    BoundingBox* box = object->GetComponent<BoundingBox>();
    box->ownerTransform = object->GetComponent<Transform>();
    ZelDialogueTrigger* made = object->AddComponent<ZelDialogueTrigger>(box);
    made->name = name;
    made->areaFromScale = !boxGiven;
    if (serializer != nullptr)
    {
        made->Deserialize(*serializer);
    }
}
