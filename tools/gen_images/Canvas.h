// An RGBA float image with anti-aliased shape filling (signed distances evaluated at pixel centres),
// source-over blending, tinted blits of text masks, a box blur for glows and PNG output.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace GenImages
{
// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Scaled(Rgba c, float factor); // brightness only, alpha kept
Rgba WithAlpha(Rgba c, float alpha);

struct Box
{
    float x0, y0, x1, y1;
};

class Canvas
{
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    void Clear(Rgba c);
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    // Source-over of c, its alpha further scaled by coverage.
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);

    // Fills a shape given as a signed distance in pixels (negative inside) over the pixels of box.
    template <class Sdf> void FillShape(Box box, Sdf sdf, Rgba c)
    {
        ForPixels(box,
                  [&](int x, int y)
                  {
                      float d = sdf(x + 0.5f, y + 0.5f);
                      float cover = 0.5f - d;
                      if (cover > 0.0f)
                          Blend(x, y, c, cover > 1.0f ? 1.0f : cover);
                  });
    }

    // Blends paint(px, py) (a colour with its own alpha) over every pixel of box.
    template <class Paint> void PaintArea(Box box, Paint paint)
    {
        ForPixels(box, [&](int x, int y) { Blend(x, y, paint(x + 0.5f, y + 0.5f)); });
    }

    void VerticalGradient(Rgba top, Rgba bottom);
    // Source-over of src at (dx, dy), src's colours multiplied by tint (alpha included).
    void Draw(const Canvas& src, int dx, int dy, Rgba tint = {1, 1, 1, 1});
    // The columns [x0, x1) of this image, full height.
    Canvas Columns(int x0, int x1) const;
    // Replaces the pixels at (dx, dy) with src.
    void Copy(const Canvas& src, int dx, int dy);
    // A blurred copy (three box passes, close to a Gaussian), grown by pad on every side.
    Canvas Blurred(int radius, int pad) const;
    // Every pixel's colour, keeping its alpha, through f.
    template <class F> void MapColours(F f)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                Rgba c = Get(x, y);
                if (c.a > 0)
                    Set(x, y, WithAlpha(f(c), c.a));
            }
    }

    bool SavePng(const std::string& path) const;

private:
    void BleedEdges(std::vector<unsigned char>& bytes) const;
    template <class F> void ForPixels(Box box, F f)
    {
        int x0 = Clamp(static_cast<int>(box.x0) - 1, 0, width);
        int y0 = Clamp(static_cast<int>(box.y0) - 1, 0, height);
        int x1 = Clamp(static_cast<int>(box.x1) + 2, 0, width);
        int y1 = Clamp(static_cast<int>(box.y1) + 2, 0, height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                f(x, y);
    }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

    int width = 0;
    int height = 0;
    std::vector<float> pixels; // premultiplied RGBA
};
} // namespace GenImages
