// Rasterises lines of text from a TrueType file into white-on-transparent masks that the art code tints
// and places.
#pragma once
#include "tools/gen_images/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace GenImages
{
class TextRenderer
{
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False (with the reason in error) when the file is missing or is not a font.
    bool Load(const std::string& path, std::string& error);

    // One line of white text. The mask is as wide as the advances (plus tracking between letters) and
    // as tall as the font's ascent + descent at pixelHeight; the baseline is at Ascent(pixelHeight).
    // xScale narrows or widens the letters.
    Canvas RenderLine(const std::string& text, float pixelHeight, float tracking = 0.0f,
                      float xScale = 1.0f) const;
    // Where RenderLine puts the pen before each character, and after the last (n + 1 values), in mask
    // pixels: the columns of character i run from entry i to entry i + 1.
    std::vector<float> PenPositions(const std::string& text, float pixelHeight, float tracking = 0.0f,
                                    float xScale = 1.0f) const;
    // The single glyph, tightly cropped; offsets tell where its box sits relative to the pen position on
    // the baseline (x right, y down).
    Canvas RenderGlyph(int codepoint, float pixelHeight, float xScale, int& offsetX, int& offsetY) const;
    float Ascent(float pixelHeight) const;
    float CapHeight(float pixelHeight) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace GenImages
