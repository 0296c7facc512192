#include "game/objects/ZelSwitchLogic.h"
#include "engine/core/Factory.h"

using namespace KestrelEngine;

ZelSwitchLogic::ZelSwitchLogic(BoundingBox* ownBox, Transform* ownTransform, GameObject* switchOwner)
    : box(ownBox), transform(ownTransform)
{
    owner = switchOwner;
}

void ZelSwitchLogic::Update() {}
void ZelSwitchLogic::Reset() {}
void ZelSwitchLogic::Deserialize(Serializer& /*serializer*/) {}
void ZelSwitchLogic::Serialize(Serializer& /*serializer*/) {}

template <>
void KestrelEngine::CreateComponent<ZelSwitchLogic>(GameObject* object, Serializer* /*serializer*/,
                                                    const std::string& name)
{
    ZelSwitchLogic* made = object->AddComponent<ZelSwitchLogic>(nullptr, nullptr, object);
    made->name = name;
}
