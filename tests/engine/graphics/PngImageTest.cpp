#include "engine/graphics/PngImage.h"
#include "GraphicsTestImages.h"
#include <SOIL/SOIL.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
// A 3 x 2 image with a different colour and alpha in every pixel, as the file holds it.
std::vector<uint8_t> Pattern(int channels)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 6 * channels; ++i)
    {
        pixels.push_back(static_cast<uint8_t>(37 * i + 11));
    }
    return pixels;
}

struct FileCase
{
    const char* name;
    int channels;
    bool png;
};
} // namespace

// 8-bit PNGs of every channel count decode to the same RGBA, top row first, as SOIL gives; other
// formats are left to SOIL.
TEST(PngImage, DecodesEightBitPngsAsSoilDoesAndLeavesOtherFormatsToIt)
{
    GraphicsTest::ImageFolder images;
    const FileCase cases[] = {{"grey", 1, true},
                              {"grey and alpha", 2, true},
                              {"rgb", 3, true},
                              {"rgba", 4, true},
                              {"bmp", 3, false}};
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> pattern = Pattern(c.channels);
        const std::string file = images.Prefix() + c.name + (c.png ? ".png" : ".bmp");
        if (c.png)
        {
            ASSERT_NE(stbi_write_png(file.c_str(), 3, 2, c.channels, pattern.data(), 3 * c.channels), 0);
        }
        else
        {
            ASSERT_NE(stbi_write_bmp(file.c_str(), 3, 2, c.channels, pattern.data()), 0);
        }
        int width = 0;
        int height = 0;
        unsigned char* decoded = LoadPngRgba(file, width, height);
        int soilWidth = 0;
        int soilHeight = 0;
        int channels = 0;
        unsigned char* soil =
            SOIL_load_image(file.c_str(), &soilWidth, &soilHeight, &channels, SOIL_LOAD_RGBA);
        ASSERT_NE(soil, nullptr);
        if (c.png)
        {
            ASSERT_NE(decoded, nullptr);
            EXPECT_EQ(width, 3);
            EXPECT_EQ(height, 2);
            EXPECT_EQ(std::memcmp(decoded, soil, 3 * 2 * 4), 0);
        }
        else
        {
            EXPECT_EQ(decoded, nullptr);
        }
        SOIL_free_image_data(decoded);
        SOIL_free_image_data(soil);
    }
    int width = 0;
    int height = 0;
    EXPECT_EQ(LoadPngRgba(images.Prefix() + "missing.png", width, height), nullptr);
}

// A file cut short fails cleanly (libpng jumps out of the read), and so does one that only claims to be
// a PNG.
TEST(PngImage, BrokenFilesGiveNoPixels)
{
    GraphicsTest::ImageFolder images;
    const std::string whole =
        images.WriteBands("whole.png", 64, 64, {GraphicsTest::kRed, GraphicsTest::kBlue});
    const auto size = std::filesystem::file_size(whole);
    const std::string cut = images.Prefix() + "cut.png";
    std::filesystem::copy_file(whole, cut);
    std::filesystem::resize_file(cut, size / 2);
    const std::string claim = images.Prefix() + "claim.png";
    std::filesystem::copy_file(whole, claim);
    std::filesystem::resize_file(claim, 12);
    for (const std::string& file : {cut, claim})
    {
        int width = -1;
        int height = -1;
        EXPECT_EQ(LoadPngRgba(file, width, height), nullptr) << file;
        EXPECT_EQ(width, -1) << file;
    }
}
