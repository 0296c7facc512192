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
    else
    {
        // Up starts a dialogue here unless one is on screen: the Up prompt may show.
        if (needsUp && !player->turning && !dialogue->IsShowing() && dialogue->HasLines(dialogueId))
        {
            player->upAnswers = true;
        }
        if (WantsToFire() && !player->turning)
        {
            Fire();
        }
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
    // Removal deletes this component: the panel touches its members only before the button.
    return PanelParts::Panel<ZelDialogueTrigger>(
        "DialogueTrigger", object != nullptr ? object : owner,
        [this]
        {
            PanelParts::IntField("Dialogue ID: ", "###i", dialogueId);
            ImGui::Checkbox("Halt physics on dialogue trigger", &haltPhysics);
            ImGui::SameLine(25.0f);
            ImGui::NewLine();
            ImGui::Checkbox("Trigger dialogue only once", &onlyOnce);
            ImGui::SameLine(25.0f);
            ImGui::NewLine();
        });
}

template <>
void KestrelEngine::CreateComponent<ZelDialogueTrigger>(GameObject* object, Serializer* serializer,
                                                        const std::string& name)
{
    TriggerArea::Create<ZelDialogueTrigger>(object, serializer, name);
}
