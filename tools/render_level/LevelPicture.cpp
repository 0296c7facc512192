/*
 * Draws a level picture in memory as a black RGB buffer and writes it out as a PNG. Image holds an
 * RGBA sheet loaded through stb_image. LevelPicture turns world coordinates into pixels with
 * PixelX and PixelY, and every drawing call ends in Blend, which clips to the picture and mixes
 * one pixel. DrawImage samples a Cut of a sheet, DrawBox and DrawMarker draw shapes, and DrawLabel
 * fills the quads that stb_easy_font gives for text. Save writes the buffer as it stands once
 * drawing is done.
 */
#include "tools/render_level/LevelPicture.h"
#include <algorithm>
#include <cmath>
// The font's header defines helpers this file does not use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop
#include <stb_image.h>
#include <stb_image_write.h>

namespace RenderLevel
{
Image Image::Load(const std::string& path)
{
    Image image;
    int channels = 0;
    // Asking for 4 channels makes stbi return RGBA whatever the file holds, so rgba always has 4
    // bytes per pixel.
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (pixels == nullptr)
    {
        // A fresh Image, so width and height are 0 even if stbi wrote them before failing.
        return Image{};
    }
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

LevelPicture::LevelPicture(int width, int height, float left, float top, float scale)
    : width(width), height(height), left(left), top(top), scale(scale),
      rgb(static_cast<size_t>(width) * height * 3, 0)
{
}

int LevelPicture::PixelX(float x) const
{
    // floor rather than truncation keeps points just left of the picture off it: with scale 1, x =
    // left - 0.5 gives -1, not 0.
    return static_cast<int>(std::floor((x - left) * scale));
}

int LevelPicture::PixelY(float y) const
{
    return static_cast<int>(std::floor((top - y) * scale));
}

void LevelPicture::Blend(int px, int py, const uint8_t colour[3], float alpha)
{
    if (px < 0 || py < 0 || px >= width || py >= height || alpha <= 0.0f)
    {
        return;
    }
    // Rows are width * 3 bytes, top row first.
    uint8_t* out = &rgb[(static_cast<size_t>(py) * width + px) * 3];
    for (int k = 0; k < 3; ++k)
    {
        // Linear mix, rounded: out 100, colour 200 and alpha 0.35 give 100 * 0.65 + 200 * 0.35 =
        // 135.
        out[k] = static_cast<uint8_t>(std::lround(out[k] * (1.0f - alpha) + colour[k] * alpha));
    }
}

void LevelPicture::DrawImage(const Image& image, const Cut& cut, float x, float y, float w, float h,
                             const float tint[3], float alpha)
{
    const int x0 = PixelX(x - w / 2);
    const int x1 = PixelX(x + w / 2);
    // PixelY flips y, so the world rectangle's top edge (y + h / 2) gives the smaller row.
    const int y0 = PixelY(y + h / 2);
    const int y1 = PixelY(y - h / 2);
    if (image.Empty() || x1 <= x0 || y1 <= y0 || cut.width <= 0 || cut.height <= 0)
    {
        return;
    }
    for (int py = std::max(y0, 0); py < std::min(y1, height); ++py)
    {
        // Nearest-neighbour sampling, measured from the unclipped y0 so clipping does not shift
        // the image: 32 cut rows over 16 pixel rows take every second row.
        const int sy = cut.y + (py - y0) * cut.height / (y1 - y0);
        for (int px = std::max(x0, 0); px < std::min(x1, width); ++px)
        {
            const int sx = cut.x + (px - x0) * cut.width / (x1 - x0);
            const uint8_t* in = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
            const uint8_t colour[3] = {static_cast<uint8_t>(in[0] * tint[0]),
                                       static_cast<uint8_t>(in[1] * tint[1]),
                                       static_cast<uint8_t>(in[2] * tint[2])};
            // The source pixel's alpha scales the fade, so transparent sheet pixels leave the
            // picture unchanged.
            Blend(px, py, colour, alpha * in[3] / 255.0f);
        }
    }
}

void LevelPicture::DrawBox(float x, float y, float w, float h, const uint8_t colour[3])
{
    const int x0 = PixelX(x - w / 2);
    // Keeps each box at least one pixel wide and high when it is smaller than a pixel at this
    // scale.
    const int x1 = std::max(PixelX(x + w / 2), x0 + 1);
    const int y0 = PixelY(y + h / 2);
    const int y1 = std::max(PixelY(y - h / 2), y0 + 1);
    for (int py = y0; py < y1; ++py)
    {
        for (int px = x0; px < x1; ++px)
        {
            const bool edge = px == x0 || px == x1 - 1 || py == y0 || py == y1 - 1;
            // Blend clips, so boxes partly off the picture draw only their visible part.
            Blend(px, py, colour, edge ? 1.0f : 0.35f);
        }
    }
}

void LevelPicture::DrawMarker(float x, float y, const uint8_t colour[3])
{
    const int cx = PixelX(x);
    const int cy = PixelY(y);
    for (int d = -5; d <= 5; ++d)
    {
        // Two diagonals of 11 pixels make the cross. The centre is drawn twice, which at full
        // alpha changes nothing.
        Blend(cx + d, cy + d, colour, 1.0f);
        Blend(cx + d, cy - d, colour, 1.0f);
    }
}

void LevelPicture::DrawLabel(float x, float y, const std::string& text, const uint8_t colour[3])
{
    // The font gives each stroke of a glyph as a quad of four vertices (x, y, z floats and a colour).
    struct Vertex
    {
        float x;
        float y;
        float z;
        uint8_t colour[4];
    };
    static const uint8_t kShadow[3] = {0, 0, 0};
    // Room for 64 quads of 4 vertices per character. The size is passed in bytes.
    std::vector<Vertex> quads(text.size() * 64 * 4);
    // stb_easy_font_print needs a null-terminated string.
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    const int count = stb_easy_font_print(0.0f, 0.0f, line.data(), nullptr, quads.data(),
                                          static_cast<int>(quads.size() * sizeof(Vertex)));
    const int px = PixelX(x);
    const int py = PixelY(y);
    // The shadow pass goes first, one pixel right and down, so the coloured pass lands on top of
    // it.
    for (const auto& [dx, ink] : {std::pair<int, const uint8_t*>{1, kShadow}, {0, colour}})
    {
        for (int q = 0; q < count; ++q)
        {
            // Vertices 0 and 2 of a quad are opposite corners, and every pixel between them is
            // filled.
            const Vertex& a = quads[static_cast<size_t>(q) * 4];
            const Vertex& c = quads[static_cast<size_t>(q) * 4 + 2];
            for (int gy = static_cast<int>(a.y); gy < static_cast<int>(c.y); ++gy)
            {
                for (int gx = static_cast<int>(a.x); gx < static_cast<int>(c.x); ++gx)
                {
                    Blend(px + gx + dx, py + gy + dx, ink, 1.0f);
                }
            }
        }
    }
}

bool LevelPicture::Save(const std::string& path) const
{
    // The stride is width * 3 because each pixel has three bytes.
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
} // namespace RenderLevel
