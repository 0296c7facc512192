#include "engine/graphics/ImageDecoder.h"
#include "GraphicsTestImages.h"
#include "engine/graphics/PngImage.h"
#include <SOIL/SOIL.h>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
// Six images of different sizes and colours, a missing file and a file cut short, in one folder.
struct Files
{
    GraphicsTest::ImageFolder images;
    std::vector<std::string> good;
    std::string missing;
    std::string broken;

    Files()
    {
        for (int i = 0; i < 6; ++i)
        {
            const int side = 8 + 16 * i;
            good.push_back(images.WritePixels("Image" + std::to_string(i) + ".png", side, side + 3,
                                              [i](int x, int y)
                                              {
                                                  return GraphicsTest::Rgba{static_cast<uint8_t>(x * 7 + i),
                                                                            static_cast<uint8_t>(y * 5),
                                                                            static_cast<uint8_t>(40 * i),
                                                                            static_cast<uint8_t>(255 - x)};
                                              }));
        }
        missing = images.Prefix() + "Missing.png";
        // The signature and part of the header, then nothing.
        const std::string whole = images.WriteBands("Whole.png", 16, 16, {GraphicsTest::kRed});
        std::ifstream in(whole, std::ios::binary);
        std::vector<char> bytes(24);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        broken = images.Prefix() + "Broken.png";
        std::ofstream(broken, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

// Taken pixels equal what the decoder on this thread gives for the file.
void ExpectSameAsDirect(const std::string& path, unsigned char* taken, int width, int height)
{
    int directWidth = 0;
    int directHeight = 0;
    unsigned char* direct = LoadPngRgba(path, directWidth, directHeight);
    ASSERT_NE(direct, nullptr) << path;
    ASSERT_NE(taken, nullptr) << path;
    EXPECT_EQ(width, directWidth) << path;
    EXPECT_EQ(height, directHeight) << path;
    EXPECT_EQ(std::memcmp(taken, direct, static_cast<size_t>(width) * height * 4), 0) << path;
    SOIL_free_image_data(direct);
    SOIL_free_image_data(taken);
}
} // namespace

// Files among unreadable ones come out as on the caller's thread, in any order of taking; the unreadable
// ones come out empty without holding up the rest.
TEST(ImageDecoder, GivesEachReadableFileItsPixelsAndTheOthersNothing)
{
    Files files;
    ImageDecoder decoder(3);
    decoder.Start(files.good[0]);
    decoder.Start(files.missing);
    for (std::size_t i = 1; i < files.good.size(); ++i)
    {
        decoder.Start(files.good[i]);
    }
    decoder.Start(files.broken);
    EXPECT_LE(decoder.Workers(), 3u);
    for (std::size_t i = files.good.size(); i-- > 0;)
    {
        const DecodedImage image = decoder.Take(files.good[i]);
        ExpectSameAsDirect(files.good[i], image.pixels, image.width, image.height);
    }
    for (const std::string& bad : {files.missing, files.broken})
    {
        const DecodedImage image = decoder.Take(bad);
        EXPECT_EQ(image.pixels, nullptr) << bad;
        EXPECT_EQ(image.width, 0) << bad;
        EXPECT_EQ(image.height, 0) << bad;
        EXPECT_FALSE(image.problem.empty()) << bad;
    }
}

// A path is read once: asked again it is not queued twice, and once taken it is gone.
TEST(ImageDecoder, DecodesAPathOnceAndGivesItOutOnce)
{
    Files files;
    ImageDecoder decoder(2);
    decoder.Start(files.good[1]);
    decoder.Start(files.good[1]);
    const DecodedImage image = decoder.Take(files.good[1]);
    ExpectSameAsDirect(files.good[1], image.pixels, image.width, image.height);
    EXPECT_EQ(decoder.Take(files.good[1]).pixels, nullptr);
    EXPECT_EQ(decoder.Take(files.good[2]).pixels, nullptr); // never started
}

// Ending with work queued, running and done but never taken: every thread joins, every buffer is freed
// (the sanitizer's leak check tells), and a decoder that never got a file started no thread.
TEST(ImageDecoder, EndsCleanlyWithWorkLeft)
{
    Files files;
    {
        ImageDecoder idle(4);
        EXPECT_EQ(idle.Workers(), 0u);
    }
    for (int round = 0; round < 5; ++round)
    {
        ImageDecoder decoder(2);
        for (const std::string& path : files.good)
        {
            decoder.Start(path);
        }
        if (round % 2 == 1)
        {
            SOIL_free_image_data(decoder.Take(files.good.back()).pixels);
        }
    }
}

TEST(ImageDecoder, LeavesACoreToTheCallerAndTakesAtMostFour)
{
    EXPECT_GE(ImageDecoder::DefaultThreads(), 1u);
    EXPECT_LE(ImageDecoder::DefaultThreads(), 4u);
}
