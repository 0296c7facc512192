/*
 * Gives a door object its closing and opening animations, chosen by looking up the object's name
 * in a fixed table of three kinds. Init always adds a fresh sprite set and registers the close
 * sheet, then the open sheet, with one shared setup. AnimationsFor lets other code find a kind's
 * two names from an object name. A name that is in none of the kinds gets an empty sprite set.
 */
#include "game/objects/ZelDoor.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/SpritesHandler.h"
#include "game/player/PlayerSheets.h"
#include <array>

using namespace KestrelEngine;

namespace
{
struct DoorKind
{
    const char* objectName;
    DoorAnimations names;
    const char* closeTexture;
    const char* openTexture;
    int frames;
    // Both sheets of a kind share these counts.
    int variants;
};

constexpr float kSecondsPerFrame = 0.1f;

constexpr std::array<DoorKind, 3> kDoorKinds{{
    {"Door", {"DoorClose", "DoorOpen"}, "Vx/Door_Closing.png", "Vx/Door_Opening.png", 4, 2},
    {"AutoDoor",
     {"AutoDoorClose", "AutoDoorOpen"},
     "Prop_AutoDoor_Close.png",
     "Prop_AutoDoor_Open.png",
     5,
     2},
    {"CeilingDoor",
     {"CeilingDoorClose", "CeilingDoorOpen"},
     "Prop_FlatDoor_Closing.png",
     "Prop_FlatDoor_opening.png",
     3,
     3},
}};

// Linear search that returns the first kind whose name matches the contents of the string, or null
// when none does.
const DoorKind* KindOf(const std::string& objectName)
{
    for (const DoorKind& kind : kDoorKinds)
    {
        if (objectName == kind.objectName)
        {
            return &kind;
        }
    }
    return nullptr;
}
} // namespace

void ZelDoor::Init()
{
    // A door always gets a sprite set of its own, even when its archetype gave one.
    SpritesHandler* sprites = owner->AddComponent<SpritesHandler>();
    const DoorKind* kind = KindOf(owner->objectName);
    if (kind == nullptr)
    {
        return;
    }
    PlayerSheets::Setup setup;
    setup.frames = kind->frames;
    setup.variants = kind->variants;
    setup.secondsPerFrame = kSecondsPerFrame;
    // Each animation takes all of the sheet's variants.
    setup.variantsPerAnimation = kind->variants;
    PlayerSheets::AddAnimation(*sprites, kind->names.close, kind->closeTexture, setup);
    PlayerSheets::AddAnimation(*sprites, kind->names.open, kind->openTexture, setup);
}

const DoorAnimations* ZelDoor::AnimationsFor(const std::string& objectName)
{
    const DoorKind* kind = KindOf(objectName);
    return kind != nullptr ? &kind->names : nullptr;
}
