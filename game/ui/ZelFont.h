#pragma once
#include "engine/graphics/CustomFont.h"

// The game's font: one row of 53 cells in "FenwrightFont.png", upper-case letters, digits and a few
// marks. Each character advances 17 pixels and each line 37.
class ZelFont : public KestrelEngine::CustomFont
{
public:
    // Builds the quad, configures the sheet and fills the glyph map. Make it through the factory.
    ZelFont();

    // 53 columns, 1 row, no frame time: the cell only changes when DrawText picks one.
    void SetupSheet() override;
    void BuildGlyphMap() override;
};
