#include "game/objects/ZelPlayerSpawner.h"

ZelPlayerSpawner::ZelPlayerSpawner() {}

void ZelPlayerSpawner::Update() {}
