/*
 * Vents are kept in a static table by creation number. Each new vent pairs with the one made just
 * before it when both share a level and the earlier one is unpaired. Entering a vent moves the
 * player to its partner. Destruction unpairs and unlists a vent, and ResetVentTable clears
 * everything and restarts the count.
 */
#include "game/objects/ZelVentLogic.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"

using namespace KestrelEngine;

std::map<int, ZelVentLogic*> ZelVentLogic::ventTable;
int ZelVentLogic::ventCounter = 0;

void ZelVentLogic::ResetVentTable()
{
    for (auto& [number, vent] : ventTable)
    {
        vent->linkedVent = nullptr;
    }
    ventTable.clear();
    ventCounter = 0;
}

void ZelVentLogic::Init()
{
    // A number of 0 or more marks a vent already registered, so a second Init does nothing.
    if (owner == nullptr || number >= 0)
    {
        return;
    }
    transform = owner->GetComponent<Transform>();
    level = ZelGameLogic::Exists() ? ZelGameLogic::GetInstance()->level : 0;
    number = ventCounter;
    ventTable[number] = this;
    // Example: vents 0 and 1 of one level pair. Vent 2 finds 1 taken and waits for 3; if 3 is made
    // on another level, 2 stays alone.
    const auto previous = ventTable.find(number - 1);
    if (previous != ventTable.end() && previous->second->level == level &&
        previous->second->linkedVent == nullptr)
    {
        linkedVent = previous->second;
        linkedVent->linkedVent = this;
    }
    ++ventCounter;
}

ZelVentLogic::~ZelVentLogic()
{
    if (linkedVent != nullptr)
    {
        linkedVent->linkedVent = nullptr;
    }
    const auto found = ventTable.find(number);
    // Checking that the entry is this vent keeps the destructor from erasing a newer vent that
    // reused the number after a reset.
    if (found != ventTable.end() && found->second == this)
    {
        ventTable.erase(found);
    }
}

void ZelVentLogic::EnterVent()
{
    if (linkedVent == nullptr || linkedVent->transform == nullptr || !ZelGameLogic::Exists())
    {
        return;
    }
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    ZelPlayer* player = game->player;
    if (player == nullptr)
    {
        return;
    }
    player->CancelSpit();
    player->Teleport(linkedVent->transform->position);
    player->PlacePrompt();
    for (const ZelPlayerAttrib& form : player->forms)
    {
        form.SyncAttachments();
    }
    EntityManager::GetInstance()->SortByDepth();
    game->SelectMapLayer();
}
