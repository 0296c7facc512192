#include "engine/graphics/ImageFile.h"
#include "GraphicsTestImages.h"
#include "PngFixtures.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/graphics/PngImage.h"
#include "support/AfterLook.h"
#include "support/OddFile.h"
#include <SOIL/SOIL.h>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace KestrelEngine;
using TestSupport::OddFile;

namespace
{
struct SizeCase
{
    long long width, height;
    int maxSide;
    bool usable;
};

// A 2 x 1 RGB PNG with 16-bit samples: left pixel 0xABCD, 0x1234, 0xFF00; right pixel all 0x00FF.
void WriteSixteenBit(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 2, 1, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_byte row[] = {0xAB, 0xCD, 0x12, 0x34, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
    png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

struct ReaderCase
{
    const char* name;
    std::function<DecodedImage(const std::string&)> read;
};

// Each way the game reads an image, the decoder's worker thread among them.
const ReaderCase kReaders[] = {
    {"ReadImage", [](const std::string& path) { return ReadImage(path, 0); }},
    {"ReadPng", [](const std::string& path) { return ReadPng(path, 0); }},
    {"ImageDecoder",
     [](const std::string& path)
     {
         ImageDecoder decoder(1);
         decoder.Start(path);
         return decoder.Take(path);
     }},
};
} // namespace

// The budget is a pixel count; the GPU's limit, when known, is a side.
TEST(ImageFile, SizeLimitsAreThePixelBudgetAndTheTextureSide)
{
    const SizeCase cases[] = {
        {8192, 8192, 0, true},         {8193, 8192, 0, false},   {16384, 4096, 16384, true},
        {16385, 1, 16384, false},      {1, 16385, 16384, false}, {16385, 1, 0, true},
        {kMaxImagePixels, 1, 0, true}, {0, 4, 0, false},
    };
    for (const SizeCase& c : cases)
    {
        const std::string problem = ImageSizeProblem(c.width, c.height, c.maxSide);
        EXPECT_EQ(problem.empty(), c.usable) << c.width << " x " << c.height << ": " << problem;
    }
    EXPECT_NE(ImageSizeProblem(9000, 9000, 0).find("at most 8,192 x 8,192 pixels"), std::string::npos);
    EXPECT_NE(ImageSizeProblem(16385, 2, 16384).find("at most 16,384 pixels"), std::string::npos);
}

// 16-bit samples keep their high byte, through libpng and so with the checksums checked.
TEST(ImageFile, SixteenBitPngsKeepTheHighByteAndTheirChecksums)
{
    GraphicsTest::ImageFolder images;
    const std::string path = images.Prefix() + "Deep.png";
    WriteSixteenBit(path);
    DecodedImage image = ReadImage(path, 0);
    ASSERT_NE(image.pixels, nullptr) << image.problem;
    const std::vector<uint8_t> got(image.pixels, image.pixels + 8);
    EXPECT_EQ(got, (std::vector<uint8_t>{0xAB, 0x12, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF}));
    SOIL_free_image_data(image.pixels);
    GraphicsTest::FlipImageBit(path, true);
    image = ReadImage(path, 0);
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_NE(image.problem.find("checksum"), std::string::npos) << image.problem;
}

namespace
{
struct OddImageCase
{
    const char* what;
    // Puts it at path; a look to wait for when it comes only after the reader has looked at the name.
    std::function<std::unique_ptr<TestSupport::AfterLook>(const std::string& path)> place;
    const char* problem;
};

std::unique_ptr<TestSupport::AfterLook> Place(const std::string& path, OddFile::Kind kind)
{
    OddFile::Place(path, kind);
    return nullptr;
}

const OddImageCase kOddImages[] = {
    {"a pipe", [](const std::string& path) { return Place(path, OddFile::Kind::Pipe); },
     "it is a pipe, not a regular file"},
    {"a folder", [](const std::string& path) { return Place(path, OddFile::Kind::Folder); },
     "it is a folder, not a regular file"},
    {"a device", [](const std::string& path) { return Place(path, OddFile::Kind::EndlessDevice); },
     "it is a device, not a regular file"},
    {"a pipe put at a real image's name once the reader has looked at the name",
     [](const std::string& path)
     {
         const GraphicsTest::Rgba pixel = GraphicsTest::kRed;
         stbi_write_png(path.c_str(), 1, 1, 4, pixel.data(), 4);
         return std::make_unique<TestSupport::AfterLook>(
             path, TestSupport::AfterLook::Look::Name, [path] { OddFile::Place(path, OddFile::Kind::Pipe); });
     },
     "it is a pipe, not a regular file"},
};
} // namespace

// What is not a regular file at an image's name is refused at once, saying what it is, also when a pipe
// takes the place of a real image after the reader has looked at the name: opening a pipe by its name
// waits for a writer that never comes, and the game would hang on its first frame.
TEST(ImageFile, APathThatIsNoFileIsRefusedWithoutWaiting)
{
    std::vector<ReaderCase> readers(std::begin(kReaders), std::end(kReaders));
    readers.push_back({"ReadOtherImage", [](const std::string& path) { return ReadOtherImage(path, 0); }});
    for (const ReaderCase& reader : readers)
    {
        for (const OddImageCase& odd : kOddImages)
        {
            SCOPED_TRACE(std::string(reader.name) + ", " + odd.what);
            GraphicsTest::ImageFolder images;
            const std::string path = images.Prefix() + "Font.png";
            const std::unique_ptr<TestSupport::AfterLook> look = odd.place(path);
            std::future<DecodedImage> read = std::async(std::launch::async, reader.read, path);
            if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
            {
                // A writer lets the blocked open return, so the test ends.
                const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                {
                    close(writer);
                }
                read.wait();
                ADD_FAILURE() << "the read waited on the pipe";
                continue;
            }
            const DecodedImage image = read.get();
            EXPECT_EQ(image.pixels, nullptr);
            EXPECT_FALSE(image.notPng);
            EXPECT_EQ(image.problem, odd.problem);
        }
    }
}
