/*
 * Each frame, the trigger finds the player and, if it has no box record, sizes its box to the
 * owner's scale. It then shows or hides a key prompt. Inside the box, a prompt matching the
 * player's form is shown and the box claims the player's popUpBox. Outside, the prompt is hidden
 * only when this box was the last to claim it. PromptFor maps the record's prompt id and form mode
 * to a prompt for the current form.
 */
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
    // Hiding depends on popUpBox, so an area the player is not in cannot clear a prompt that
    // another area is showing.
    if (!TriggerArea::PlayerInside(box, *player))
    {
        if (player->popUpBox == box)
        {
            player->ShowPrompt(kNoPrompt);
        }
        return;
    }
    // When no prompt matches the form, whatever is shown stays, but this box still claims the
    // player.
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
    // Example: prompt 0 with form mode 1 shows Up to the Liquid (1) and the Gas (2). Form mode 0
    // or 2 shows it only to the Solid (0). Any other mode shows nothing.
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

// Only the prompt id can be edited in the panel; the form mode comes from the record alone.
bool ZelPopUpTrigger::Inspect(GameObject* object)
{
    // Removal deletes this component: the panel touches its members only before the button.
    return PanelParts::Panel<ZelPopUpTrigger>(
        "PopUpTrigger", object != nullptr ? object : owner,
        [this] { PanelParts::IntField("Interaction pop-up ID: ", "###popupid", promptId); });
}

template <>
void KestrelEngine::CreateComponent<ZelPopUpTrigger>(GameObject* object, Serializer* serializer,
                                                     const std::string& name)
{
    TriggerArea::Create<ZelPopUpTrigger>(object, serializer, name);
}
