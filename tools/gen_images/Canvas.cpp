// Pixel storage, blending and PNG writing for the image generator.
#include "tools/gen_images/Canvas.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace GenImages
{
// Unpacks a 0xRRGGBB value, with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, each
// divided by 255. For example, 0x18323C gives red 24/255 ≈ 0.094. Alpha is passed through as
// given.
Rgba Hex(uint32_t rgb, float alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Interpolates every channel, alpha included, so t = 0 gives a and t = 1 gives b. t is not
// clamped, so values outside 0..1 extrapolate.
Rgba Mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Scaled(Rgba c, float factor)
{
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

Rgba WithAlpha(Rgba c, float alpha)
{
    c.a = alpha;
    return c;
}

// Pixels are stored row by row, four floats each, all zero at the start, which is fully
// transparent in premultiplied form.
Canvas::Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0.0f) {}

void Canvas::Clear(Rgba c)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Set(x, y, c);
}

// Reads outside the image and pixels with no alpha both give the all-zero colour. Otherwise the
// premultiplied store is divided by alpha to give straight colour: a stored (0.25, 0, 0, 0.5)
// returns red 0.5.
Rgba Canvas::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    const float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    if (p[3] <= 0.0f)
        return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Overwrites the pixel rather than blending it, converting the straight colour to premultiplied
// form. Writes outside the image are dropped.
void Canvas::Set(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

// Source-over on premultiplied values: new = source × a + old × (1 − a), and alpha follows the
// same rule. Half-covered white over opaque black gives a = 0.5, so red becomes 0.5 and alpha
// stays 1. A zero or negative alpha leaves the pixel untouched.
void Canvas::Blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f)
        return;
    float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::VerticalGradient(Rgba top, Rgba bottom)
{
    for (int y = 0; y < height; ++y)
    {
        // Row 0 takes the top colour and the last row the bottom colour. A one-row canvas uses the
        // top colour, which avoids dividing by zero.
        Rgba c = Mix(top, bottom, height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f);
        for (int x = 0; x < width; ++x)
            Set(x, y, c);
    }
}

void Canvas::Draw(const Canvas& src, int dx, int dy, Rgba tint)
{
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
        {
            // Get returns straight colour, so the tint multiplies straight channels before Blend
            // premultiplies them again.
            Rgba c = src.Get(x, y);
            if (c.a <= 0.0f)
                continue;
            Blend(dx + x, dy + y, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
}

// Both bounds are clamped so that 0 ≤ x0 ≤ x1 ≤ width. An empty range still gives a one-column
// canvas, which stays transparent.
Canvas Canvas::Columns(int x0, int x1) const
{
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, x0, width);
    Canvas out(std::max(1, x1 - x0), height);
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1; ++x)
            out.Set(x - x0, y, Get(x, y));
    return out;
}

// Unlike Draw, Copy also writes transparent source pixels, erasing what was there.
void Canvas::Copy(const Canvas& src, int dx, int dy)
{
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            Set(dx + x, dy + y, src.Get(x, y));
}

Canvas Canvas::Blurred(int radius, int pad) const
{
    // The blur averages premultiplied values directly, so transparent pixels add no colour and
    // only weaken alpha. The pad gives the spreading glow room outside the original edges.
    Canvas out(width + 2 * pad, height + 2 * pad);
    out.Copy(*this, pad, pad);
    std::vector<float> line;
    auto pass = [&](bool horizontal)
    {
        int len = horizontal ? out.width : out.height;
        int count = horizontal ? out.height : out.width;
        // The current row or column is copied into line first, so each average reads this pass's
        // input values and not values already blurred.
        line.resize(static_cast<size_t>(len) * 4);
        for (int i = 0; i < count; ++i)
        {
            auto at = [&](int k) -> float*
            {
                int x = horizontal ? k : i;
                int y = horizontal ? i : k;
                return &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
            };
            for (int k = 0; k < len; ++k)
                for (int ch = 0; ch < 4; ++ch)
                    line[k * 4 + ch] = at(k)[ch];
            for (int k = 0; k < len; ++k)
                for (int ch = 0; ch < 4; ++ch)
                {
                    float sum = 0;
                    // Neighbours past either end count as zero while the divisor stays 2r + 1, so
                    // edges fade toward transparent. With radius 1 at k = 0, the sum is line[0] +
                    // line[1], divided by 3.
                    for (int j = -radius; j <= radius; ++j)
                    {
                        int kk = k + j;
                        if (kk >= 0 && kk < len)
                            sum += line[kk * 4 + ch];
                    }
                    at(k)[ch] = sum / (2 * radius + 1);
                }
        }
    };
    // Three horizontal-then-vertical rounds of the box filter. A radius of 0 divides by 1 and
    // leaves the image unchanged.
    for (int n = 0; n < 3; ++n)
    {
        pass(true);
        pass(false);
    }
    return out;
}

// Linear filtering mixes an edge pixel with its invisible neighbour: give the invisible pixels next to
// visible ones the neighbours' colour, so edges do not darken towards black.
void Canvas::BleedEdges(std::vector<unsigned char>& bytes) const
{
    // Neighbours are read from an untouched copy, so colour given to one transparent pixel is
    // never passed on again. The bleed reaches exactly one pixel ring.
    std::vector<unsigned char> source = bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char* b = &bytes[(static_cast<size_t>(y) * width + x) * 4];
            if (b[3] != 0)
                continue;
            int sum[3] = {0, 0, 0};
            int n = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                {
                    int xx = x + i, yy = y + j;
                    if (xx < 0 || yy < 0 || xx >= width || yy >= height)
                        continue;
                    const unsigned char* s = &source[(static_cast<size_t>(yy) * width + xx) * 4];
                    if (s[3] == 0)
                        continue;
                    for (int ch = 0; ch < 3; ++ch)
                        sum[ch] += s[ch];
                    ++n;
                }
            // Each channel becomes the rounded mean of the visible neighbours while alpha stays 0.
            // For example, reds of 255 and 100 give (355 + 1) / 2 = 178. With no visible neighbour
            // the pixel keeps its zeros.
            for (int ch = 0; n > 0 && ch < 3; ++ch)
                b[ch] = static_cast<unsigned char>((sum[ch] + n / 2) / n);
        }
}

bool Canvas::SavePng(const std::string& path) const
{
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Straight colour is rounded to bytes: 0.5 × 255 + 0.5 = 128.0, which floors to 128.
            Rgba c = Get(x, y);
            unsigned char* b = &bytes[(static_cast<size_t>(y) * width + x) * 4];
            float values[4] = {c.r, c.g, c.b, c.a};
            for (int ch = 0; ch < 4; ++ch)
                b[ch] = static_cast<unsigned char>(
                    std::floor(std::clamp(values[ch], 0.0f, 1.0f) * 255.0f + 0.5f));
            if (b[3] == 0)
                b[0] = b[1] = b[2] = 0; // invisible pixels all alike, so they compress
        }
    BleedEdges(bytes);
    // This is a global stb setting, so it also applies to every later write.
    stbi_write_png_compression_level = 9;
    // The row stride is width × 4 bytes, and the result is true only when stb reports the file
    // written.
    return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}
} // namespace GenImages
