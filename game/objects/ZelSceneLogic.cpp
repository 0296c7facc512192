#include "game/objects/ZelSceneLogic.h"

using namespace KestrelEngine;

bool ZelSceneLogic::Inspect(GameObject* /*object*/)
{
    return true;
}
void ZelSceneLogic::Deserialize(Serializer& /*serializer*/) {}
void ZelSceneLogic::Serialize(Serializer& /*serializer*/) {}
