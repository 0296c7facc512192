/*
 * Checks how the graphics engine reports image files it cannot use. Each damaged case writes a
 * file, and meshes ask for it as a texture. The log must then hold exactly one error line per
 * file, naming the path and the reason, while the texture cache keeps an entry with no GL texture
 * and zero width. These cases run with a GL window, both alone and inside a TextureBatch.
 * WithPixels must report a bad file once and never call its callback, and without a window a
 * missing file fails with no log line.
 */
#include "engine/graphics/GraphicsEngine.h"
#include "../core/CoreTestSupport.h"
#include "GraphicsTestImages.h"
#include "PngFixtures.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/TextureBatch.h"
#include "support/GlTestWindow.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
// One way an image can be unusable: a name for its file, how to make the file, and a word the
// error line must contain.
struct DamagedImage
{
    const char* name;
    // Makes the file at path (or leaves it missing).
    std::function<void(const std::string& path)> make;
    // A word the error line gives as the reason.
    const char* reason;
};

void CutTo(const std::string& path, std::uintmax_t size)
{
    // Truncates the file in place, keeping only its first size bytes.
    std::filesystem::resize_file(path, size);
}

const std::vector<DamagedImage>& DamagedImages()
{
    // Built once and shared, so both parameter values and the checking loop see the same names and
    // reasons.
    static const std::vector<DamagedImage> cases = {
        {"missing", [](const std::string&) {}, "there is no such file"},
        // Opens as a regular file; its first read fails.
        {"unreadable",
         [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); },
         "it cannot be read (Input/output error)"},
        {"empty", [](const std::string& path) { GraphicsTest::WriteBytes(path, {}); }, "empty"},
        // Opened, it would wait for a writer for ever.
        {"a named pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
        {"cut in its image data",
         [](const std::string& path)
         {
             GraphicsTest::WriteGreyPng(path, 64, 64, 90, 0);
             // Halving the file keeps the header but loses part of the compressed pixel data.
             CutTo(path, std::filesystem::file_size(path) / 2);
         },
         "truncated"},
        {"cut in its signature",
         [](const std::string& path)
         {
             GraphicsTest::WriteGreyPng(path, 8, 8);
             // Five bytes are fewer than the eight bytes of the PNG signature.
             CutTo(path, 5);
         },
         "truncated"},
        {"garbled",
         [](const std::string& path) {
             // Six bytes that do not begin with the PNG signature.
             GraphicsTest::WriteBytes(path, {'n', 'o', 't', ' ', 'a', 'n'});
         },
         "not a PNG"},
        {"one bit flipped in its image data",
         [](const std::string& path)
         {
             GraphicsTest::WriteGreyPng(path, 16, 16, 200, 0);
             // Flipping one bit breaks a checksum without changing the file's length.
             GraphicsTest::FlipImageBit(path);
         },
         "checksum"},
        {"one bit flipped in its image data's CRC",
         [](const std::string& path)
         {
             GraphicsTest::WriteGreyPng(path, 16, 16, 200, 0);
             GraphicsTest::FlipImageBit(path, true);
         },
         "checksum"},
        {"a header claiming 16,385 x 16,000",
         [](const std::string& path)
         {
             GraphicsTest::WriteGreyPng(path, 4, 4);
             // The header claims this size while the data holds 4 x 4 pixels, so the limit is
             // applied from the header alone.
             GraphicsTest::ClaimSize(path, 16385, 16000);
         },
         "at most 8,192 x 8,192"},
        {"a sound 8,193 x 8,193 picture",
         [](const std::string& path) { GraphicsTest::WriteGreyPng(path, 8193, 8193, 7, Z_BEST_SPEED); },
         "at most 8,192 x 8,192"},
        {"a BMP claiming 9,000 x 9,000",
         [](const std::string& path)
         {
             // A valid 4 x 4 BMP whose size fields are then overwritten, showing that the 8,192
             // limit holds for BMP headers too.
             const std::vector<uint8_t> pixels(4 * 4 * 3, 60);
             stbi_write_bmp(path.c_str(), 4, 4, 3, pixels.data());
             std::vector<uint8_t> bytes = GraphicsTest::ReadBytes(path);
             for (int i = 0; i < 4; ++i)
             {
                 bytes[18 + i] = static_cast<uint8_t>(9000 >> (8 * i)); // little-endian width, then height
                 bytes[22 + i] = static_cast<uint8_t>(9000 >> (8 * i));
             }
             GraphicsTest::WriteBytes(path, bytes);
         },
         "at most 8,192 x 8,192"},
    };
    return cases;
}

// With a window: headless, nothing is shown and nothing reported.
class GraphicsEngineImages : public ::testing::TestWithParam<bool>
{
protected:
    // A window that cannot be made fails SetUp, and the test body is skipped.
    void SetUp() override { ASSERT_EQ(gl.Error(), ""); }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
};
} // namespace

// An image that cannot be used logs one error naming the file and why, however often it is asked for,
// alone or in a texture batch; its meshes go on without a texture, and a sound image beside it loads.
TEST_P(GraphicsEngineImages, EachUnusableImageLogsOneErrorNamingTheFileAndTheReason)
{
    const bool batched = GetParam();
    CoreTest::LogCapture log;
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    const std::string good = images.WriteSolid("Good.png", GraphicsTest::kGreen);
    std::vector<std::unique_ptr<Mesh>> meshes;
    {
        // The batch exists only inside this block, so it is destroyed before the log is read.
        std::unique_ptr<TextureBatch> batch = batched ? std::make_unique<TextureBatch>() : nullptr;
        for (const DamagedImage& c : DamagedImages())
        {
            const std::string path = images.Prefix() + c.name + ".png";
            c.make(path);
            // Each file is asked for twice, and the second ask must add no line.
            for (int ask = 0; ask < 2; ++ask)
            {
                meshes.push_back(std::make_unique<Mesh>());
                meshes.back()->SetTexture(path, kGlNearest);
            }
        }
        meshes.push_back(std::make_unique<Mesh>());
        meshes.back()->SetTexture(good, kGlNearest);
    }
    const std::vector<std::string> lines = log.Complaints();
    for (const DamagedImage& c : DamagedImages())
    {
        SCOPED_TRACE(c.name);
        const std::string path = images.Prefix() + c.name + ".png";
        int naming = 0;
        for (const std::string& line : lines)
        {
            // The path followed by a colon matches the "path: reason" form of the line and not any
            // other file's name.
            if (line.find(path + ":") != std::string::npos)
            {
                ++naming;
                EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
                EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            }
        }
        // There is exactly one line per file, and the cache keeps a failed entry for it with
        // glTexture 0 and width 0.
        EXPECT_EQ(naming, 1);
        ASSERT_TRUE(graphics->textureCache.contains(path));
        EXPECT_EQ(graphics->textureCache.at(path)->glTexture, 0u);
        EXPECT_EQ(graphics->textureCache.at(path)->width, 0);
    }
    // There are no more lines than cases, so the good image logged nothing.
    EXPECT_EQ(lines.size(), DamagedImages().size());
    // The good file still loads at its 4-pixel width after all the failures before it.
    EXPECT_NE(meshes.back()->texture->glTexture, 0u);
    EXPECT_EQ(meshes.back()->texture->width, 4);
}

INSTANTIATE_TEST_SUITE_P(AloneAndInABatch, GraphicsEngineImages, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? std::string("Batched") : std::string("Alone"); });

// Pixels read straight from a file (no cache entry) report a file that cannot be used the same way, once.
TEST(GraphicsEngineImagesRead, WithPixelsReportsAnUnusableFileOnce)
{
    TestSupport::GlTestWindow gl;
    ASSERT_EQ(gl.Error(), "");
    GraphicsTest::ImageFolder images;
    CoreTest::LogCapture log;
    const std::string path = images.Prefix() + "Cut.png";
    GraphicsTest::WriteGreyPng(path, 32, 32, 10, 0);
    // Cutting to 100 bytes ends the 32 x 32 picture well inside its data, which is reported as
    // truncated.
    CutTo(path, 100);
    int calls = 0;
    for (int ask = 0; ask < 3; ++ask)
    {
        GraphicsEngine::GetInstance()->WithPixels(path,
                                                  [&calls](const unsigned char*, int, int) { ++calls; });
    }
    // The callback never runs for a file that fails, and three asks give only one complaint.
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.Complaints().size(), 1u) << log.Text();
    EXPECT_NE(log.Complaints()[0].find(path + ": truncated"), std::string::npos) << log.Text();
}

// Headless (tests and fuzzers build levels without their pictures) a missing image fails quietly.
TEST(GraphicsEngineImagesRead, HeadlessAMissingImageFailsUnreported)
{
    // No GlTestWindow is made here, so the engine has no window while it loads.
    const CoreTest::SingletonSweep sweep;
    const CoreTest::LogCapture log;
    const GraphicsTest::ImageFolder images;
    auto* record = new Texture(); // the graphics engine's once loaded
    EXPECT_FALSE(GraphicsEngine::GetInstance()->LoadTexture(record, images.Prefix() + "Missing.png"));
    EXPECT_EQ(log.Text(), "");
}
