#pragma once
#include "engine/graphics/CustomFont.h"

// The game's font: one row of 53 cells in "FenwrightFont.png", upper-case letters, digits and a few
// marks; any other character shows as its '?'. Each character advances 17 pixels and each line 37.
class ZelFont : public KestrelEngine::CustomFont
{
public:
    // Pixel size of a glyph's quad, the extra advance after a character and the gap between lines.
    static constexpr float kGlyphSize = 22.0f;
    static constexpr float kExtraAdvance = -5.0f;
    static constexpr float kLineGap = 15.0f;

    // Builds the quad, configures the sheet and fills the glyph map. Make it through the factory.
    ZelFont();

    // 53 columns, 1 row, no frame time: the cell only changes when DrawText picks one.
    void SetupSheet() override;
    void BuildGlyphMap() override;
};
