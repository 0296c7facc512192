#include "game/ui/ZelPauseMenu.h"

void ZelPauseMenu::Build() {}

void ZelPauseMenu::Update() {}

void ZelPauseMenu::Close(bool) {}

void ZelPauseMenu::HideObjects(bool) {}

void ZelPauseMenu::ShowConfirmation() {}

void ZelPauseMenu::ResetButtons() {}
