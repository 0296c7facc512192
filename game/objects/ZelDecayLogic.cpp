#include "game/objects/ZelDecayLogic.h"
#include "engine/core/Factory.h"

using namespace KestrelEngine;

ZelDecayLogic::ZelDecayLogic(RigidBody* platformBody) : body(platformBody) {}

void ZelDecayLogic::Update() {}
void ZelDecayLogic::Reset() {}
void ZelDecayLogic::Deserialize(Serializer& /*serializer*/) {}
void ZelDecayLogic::Serialize(Serializer& /*serializer*/) {}

template <>
void KestrelEngine::CreateComponent<ZelDecayLogic>(GameObject* object, Serializer* /*serializer*/,
                                                   const std::string& name)
{
    ZelDecayLogic* made = object->AddComponent<ZelDecayLogic>(nullptr);
    made->name = name;
}
