#include "engine/graphics/TextureBatch.h"
#include "GraphicsTestImages.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "support/TempResources.h"
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace KestrelEngine;
using GraphicsTest::ImageFolder;

namespace
{
// Headless: images are decoded, no GL call is made.
class TextureBatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = std::make_unique<TestSupport::TempResources>();
        graphics = GraphicsEngine::GetInstance();
        for (int i = 0; i < 5; ++i)
        {
            good.push_back(images.WritePixels("Image" + std::to_string(i) + ".png", 6 + 5 * i, 4 + i,
                                              [i](int x, int y)
                                              {
                                                  return GraphicsTest::Rgba{static_cast<uint8_t>(30 * x),
                                                                            static_cast<uint8_t>(20 * y),
                                                                            static_cast<uint8_t>(50 * i),
                                                                            255};
                                              }));
        }
        broken = images.Prefix() + "Broken.png";
        std::ofstream(broken, std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
        missing = images.Prefix() + "Missing.png";
    }

    // The same file under another spelling: a cache entry of its own, decoded on its own.
    std::string Again(const std::string& path) const
    {
        return images.Prefix() + "./" + path.substr(images.Prefix().size());
    }

    std::unique_ptr<TestSupport::TempResources> resources;
    ImageFolder images;
    GraphicsEngine* graphics = nullptr;
    std::vector<std::string> good;
    std::string broken;
    std::string missing;
};

void ExpectSameImage(const Texture& got, const Texture& want)
{
    EXPECT_EQ(got.width, want.width) << got.name;
    EXPECT_EQ(got.height, want.height) << got.name;
    ASSERT_NE(got.pixels, nullptr) << got.name;
    ASSERT_NE(want.pixels, nullptr) << want.name;
    EXPECT_EQ(std::memcmp(got.pixels, want.pixels, static_cast<size_t>(want.width) * want.height * 4), 0)
        << got.name;
}
} // namespace

// Loaded in a batch, images come out as loaded one by one: same sizes and pixels, a path asked for
// twice decoded once, and unreadable files among them empty without keeping the rest from loading.
TEST_F(TextureBatchTest, ImagesOfABatchComeOutAsLoadedOneByOne)
{
    std::vector<std::unique_ptr<Mesh>> alone;
    for (const std::string& path : good)
    {
        alone.push_back(std::make_unique<Mesh>());
        alone.back()->SetTexture(path, kGlNearest);
    }
    std::vector<std::string> asked = {Again(good[0]), missing,        Again(good[1]), Again(good[2]),
                                      broken,         Again(good[3]), Again(good[4]), Again(good[1])};
    std::vector<std::unique_ptr<Mesh>> batched;
    {
        const TextureBatch batch;
        EXPECT_TRUE(graphics->InTextureBatch());
        for (const std::string& path : asked)
        {
            batched.push_back(std::make_unique<Mesh>());
            batched.back()->SetTexture(path, kGlNearest);
        }
    }
    EXPECT_FALSE(graphics->InTextureBatch());
    const std::size_t goodIndex[] = {0, 2, 3, 5, 6, 7};
    const std::size_t sameFile[] = {0, 1, 2, 3, 4, 1};
    for (std::size_t i = 0; i < 6; ++i)
    {
        ExpectSameImage(*batched[goodIndex[i]]->texture, *alone[sameFile[i]]->texture);
    }
    EXPECT_TRUE(batched[7]->texture->shared);
    EXPECT_EQ(batched[7]->texture->pixels, batched[2]->texture->pixels);
    for (std::size_t bad : {1u, 4u})
    {
        const Texture& record = *batched[bad]->texture;
        EXPECT_EQ(record.pixels, nullptr) << record.name;
        EXPECT_EQ(record.width, 0) << record.name;
        EXPECT_EQ(record.glTexture, 0u) << record.name;
        ASSERT_TRUE(graphics->textureCache.contains(record.name)); // cached as a failure
        EXPECT_EQ(graphics->textureCache.at(record.name)->pixels, nullptr);
    }
    EXPECT_EQ(graphics->textureCache.size(), 5u + 7u);
    EXPECT_EQ(graphics->textureList.size(), alone.size() + batched.size());
}

// A reader of the pixels in a batch (the tile sheets' opaque cells) gets the batch's decode, not one
// of its own, before the batch ends; nested batches end with the outer one.
TEST_F(TextureBatchTest, PixelsReadInABatchComeFromItsOwnDecode)
{
    Mesh sheet;
    const unsigned char* seen = nullptr;
    int seenWidth = 0;
    {
        const TextureBatch outer;
        sheet.SetTexture(good[2], kGlLinear);
        {
            const TextureBatch inner;
        }
        EXPECT_TRUE(graphics->InTextureBatch());
        EXPECT_EQ(sheet.texture->pixels, nullptr); // not there yet
        graphics->WithPixels(good[2],
                             [&](const unsigned char* rgba, int width, int)
                             {
                                 seen = rgba;
                                 seenWidth = width;
                             });
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen, graphics->textureCache.at(good[2])->pixels);
        EXPECT_EQ(seenWidth, 16);
    }
    EXPECT_EQ(sheet.texture->pixels, seen);
    EXPECT_EQ(sheet.texture->width, 16);
}

// Without a graphics engine a batch makes none.
TEST(TextureBatchAlone, MakesNoGraphicsEngine)
{
    {
        const TextureBatch batch;
    }
    EXPECT_FALSE(GraphicsEngine::Exists());
}
