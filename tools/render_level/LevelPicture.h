#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace RenderLevel
{
// An RGBA image loaded from a PNG; empty when the file could not be read.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    static Image Load(const std::string& path);
    bool Empty() const { return rgba.empty(); }
};

// A rectangle of an image, in its pixels (top-left origin).
struct Cut
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture of a level being drawn: world units map to pixels by one scale, y up in the world and
// down in the picture.
class LevelPicture
{
public:
    // left and top are the world coordinates of the picture's top-left corner.
    LevelPicture(int width, int height, float left, float top, float scale);

    // Draws cut of image over the world rectangle centred at (x, y), tinted and faded.
    void DrawImage(const Image& image, const Cut& cut, float x, float y, float width, float height,
                   const float tint[3], float alpha);
    // A filled and outlined rectangle over the world rectangle centred at (x, y).
    void DrawBox(float x, float y, float width, float height, const uint8_t rgb[3]);
    // A small cross at a world point.
    void DrawMarker(float x, float y, const uint8_t rgb[3]);
    // A line of text in a small pixel font, its top-left corner at the world point, over a dark shadow.
    void DrawLabel(float x, float y, const std::string& text, const uint8_t rgb[3]);
    bool Save(const std::string& path) const;

private:
    void Blend(int px, int py, const uint8_t rgb[3], float alpha);
    int PixelX(float x) const;
    int PixelY(float y) const;

    int width;
    int height;
    float left;
    float top;
    float scale;
    std::vector<uint8_t> rgb;
};
} // namespace RenderLevel
