#include "game/objects/ZelDoor.h"

void ZelDoor::Init() {}

const DoorAnimations* ZelDoor::AnimationsFor(const std::string& /*objectName*/)
{
    return nullptr;
}
