#include "game/ui/ZelStateUI.h"

void ZelStateUI::Build() {}

void ZelStateUI::Update(ZelPlayer*) {}

int ZelStateUI::GaugeCell(int, int, int, int)
{
    return 0;
}

void ZelStateUI::ShowForm(int) {}

void ZelStateUI::SetAlphas(float) {}

void ZelStateUI::ShowGaugeCell(const ZelPlayer&) {}
