#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <string>

// The names of a door kind's two animations.
struct DoorAnimations
{
    const char* close;
    const char* open;
};

// A door only carries its closing and opening animations, chosen by its object's name ("Door",
// "AutoDoor", "CeilingDoor"); the switch linked to it drives both the picture and the door's box.
// Registered as "DoorLogic"; it has no record.
class ZelDoor : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    // Adds a sprite set to the owner (always a new one) with the close, then the open animation; the
    // open one is current afterwards. An object of another name gets no animations.
    void Init() override;

    // The animation names of a door object's kind, or null for a name that is no door kind.
    static const DoorAnimations* AnimationsFor(const std::string& objectName);
};
