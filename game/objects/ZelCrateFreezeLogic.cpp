#include "game/objects/ZelCrateFreezeLogic.h"

using namespace KestrelEngine;

void ZelCrateFreezeLogic::SetNormalFriction(RigidBody& /*body*/) {}
void ZelCrateFreezeLogic::SetSlipperyFriction(RigidBody& /*body*/) {}
void ZelCrateFreezeLogic::Update() {}
void ZelCrateFreezeLogic::Deserialize(Serializer& /*serializer*/) {}
void ZelCrateFreezeLogic::Serialize(Serializer& /*serializer*/) {}
void ZelCrateFreezeLogic::Freeze() {}
void ZelCrateFreezeLogic::Despawn() {}
void ZelCrateFreezeLogic::Restore() {}
