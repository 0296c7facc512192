#include "game/ui/ZelUIManager.h"

void ZelUIManager::Init() {}

void ZelUIManager::ToggleMenu(int) {}

void ZelUIManager::HideAll() {}
