#include "game/objects/ZelCheckptLogic.h"

using namespace KestrelEngine;

bool ZelCheckptLogic::Inspect(GameObject* /*object*/)
{
    return true;
}
void ZelCheckptLogic::Reset() {}
void ZelCheckptLogic::Deserialize(Serializer& /*serializer*/) {}
void ZelCheckptLogic::Serialize(Serializer& /*serializer*/) {}
Vec3 ZelCheckptLogic::RespawnPoint() const
{
    return offset;
}
void ZelCheckptLogic::Reach() {}
