#include "game/objects/ZelBoxSpawner.h"

using namespace KestrelEngine;

void ZelBoxSpawner::Init() {}
void ZelBoxSpawner::Update() {}
void ZelBoxSpawner::Deserialize(Serializer& /*serializer*/) {}
void ZelBoxSpawner::Serialize(Serializer& /*serializer*/) {}
void ZelBoxSpawner::Spawn() {}
