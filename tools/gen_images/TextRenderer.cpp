// TrueType rasterising for the image generator (stb_truetype).
#include "tools/gen_images/TextRenderer.h"

#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace GenImages
{
// Keeps the font bytes and the stb_truetype handle together. stb_truetype reads glyph data from
// the buffer instead of copying it, so data must stay alive and unchanged for as long as info is
// used.
struct TextRenderer::Impl
{
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

TextRenderer::TextRenderer() : impl(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is a complete type, because std::unique_ptr needs the full type to
// delete it.
TextRenderer::~TextRenderer() = default;

// Must succeed before any other method is called, since every other method reads impl->info.
bool TextRenderer::Load(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "font file " + path + " is missing (install the package fonts-dejavu-core)";
        return false;
    }
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Index 0 selects the first face, which also covers font collections. A negative offset means
    // the bytes were not recognised as a font.
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
    {
        error = "font file " + path + " is not a TrueType font";
        return false;
    }
    return true;
}

float TextRenderer::Ascent(float pixelHeight) const
{
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    // stbtt_ScaleForPixelHeight maps ascent minus descent onto pixelHeight. With ascent 1900 and
    // descent -500 font units, pixelHeight 24 gives scale 0.01 and an ascent of 19 pixels.
    return ascent * stbtt_ScaleForPixelHeight(&impl->info, pixelHeight);
}

float TextRenderer::CapHeight(float pixelHeight) const
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Takes the top of the 'H' outline box (font units, y up) as the cap height, scaled the same
    // way as Ascent.
    stbtt_GetCodepointBox(&impl->info, 'H', &x0, &y0, &x1, &y1);
    return y1 * stbtt_ScaleForPixelHeight(&impl->info, pixelHeight);
}

// Two passes share the same pen arithmetic. The first sums advances, kerning and tracking to size
// the mask, and the second rasterises each glyph at its pen. Horizontal metrics use sx (scale
// times xScale) and heights use scale alone, so xScale changes width but not height.
Canvas TextRenderer::RenderLine(const std::string& text, float pixelHeight, float tracking,
                                float xScale) const
{
    const stbtt_fontinfo* info = &impl->info;
    float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    float sx = scale * xScale;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);

    float width = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info, text[i], &advance, &bearing);
        width += advance * sx;
        // Kerning and tracking are added only between neighbouring characters, so no tracking
        // trails the last one.
        if (i + 1 < text.size())
            width += stbtt_GetCodepointKernAdvance(info, text[i], text[i + 1]) * sx + tracking;
    }
    // Two pixels of padding on every side leave room for antialiased edges. PenPositions starts
    // its pen at the same 2.
    int pad = 2;
    Canvas out(static_cast<int>(std::ceil(width)) + 2 * pad,
               static_cast<int>(std::ceil((ascent - descent) * scale)) + 2 * pad);
    float baseline = ascent * scale + pad;
    float pen = static_cast<float>(pad);
    std::vector<unsigned char> bitmap;
    for (size_t i = 0; i < text.size(); ++i)
    {
        int cp = static_cast<unsigned char>(text[i]);
        // The fractional part of the pen is passed as a subpixel shift, and only the integer part
        // places the bitmap, so spacing is not rounded glyph by glyph. For example, pen 10.3 draws
        // at column 10 with a 0.3 shift.
        float shift = pen - std::floor(pen);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(info, cp, sx, scale, shift, 0, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // Glyphs with an empty box, such as a space, draw nothing but still advance the pen below.
        if (w > 0 && h > 0)
        {
            bitmap.assign(static_cast<size_t>(w) * h, 0);
            stbtt_MakeCodepointBitmapSubpixel(info, bitmap.data(), w, h, w, sx, scale, shift, 0, cp);
            int ox = static_cast<int>(std::floor(pen)) + x0;
            // Box y0 is measured downward from the baseline and is negative above it, so adding it
            // to the baseline row gives the glyph's top row.
            int oy = static_cast<int>(std::floor(baseline)) + y0;
            // Each coverage byte 0..255 becomes a 0..1 weight for blending white into the mask.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    out.Blend(ox + x, oy + y, {1, 1, 1, 1}, bitmap[y * w + x] / 255.0f);
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info, cp, &advance, &bearing);
        pen += advance * sx;
        if (i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(info, cp, text[i + 1]) * sx + tracking;
    }
    return out;
}

// Repeats RenderLine's pen arithmetic without drawing, so any change to its padding, kerning or
// tracking must be made here too. Empty text yields the single value 2.
std::vector<float> TextRenderer::PenPositions(const std::string& text, float pixelHeight, float tracking,
                                              float xScale) const
{
    const stbtt_fontinfo* info = &impl->info;
    float sx = stbtt_ScaleForPixelHeight(info, pixelHeight) * xScale;
    std::vector<float> pens;
    float pen = 2.0f; // the mask's padding
    for (size_t i = 0; i < text.size(); ++i)
    {
        pens.push_back(pen);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info, static_cast<unsigned char>(text[i]), &advance, &bearing);
        pen += advance * sx;
        if (i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(info, text[i], text[i + 1]) * sx + tracking;
    }
    pens.push_back(pen);
    return pens;
}

// Rasterises without a subpixel shift. offsetX and offsetY are set even for an empty glyph, which
// returns a 1x1 canvas instead of a zero-sized one.
Canvas TextRenderer::RenderGlyph(int codepoint, float pixelHeight, float xScale, int& offsetX,
                                 int& offsetY) const
{
    const stbtt_fontinfo* info = &impl->info;
    float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info, codepoint, scale * xScale, scale, &x0, &y0, &x1, &y1);
    offsetX = x0;
    offsetY = y0;
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0)
        return Canvas(1, 1);
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h, 0);
    stbtt_MakeCodepointBitmap(info, bitmap.data(), w, h, w, scale * xScale, scale, codepoint);
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.Blend(x, y, {1, 1, 1, 1}, bitmap[y * w + x] / 255.0f);
    return out;
}
} // namespace GenImages
