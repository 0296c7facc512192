/*
 * Reads image files into RGBA pixels and states in words why a file cannot be used. ReadImage
 * tries ReadPng first and falls back to ReadOtherImage only when ReadPng reports notPng. The
 * fallback opens the file through OpenImageFile and reads it whole within kMaxImageFileBytes. It
 * then checks the header's size with ImageSizeProblem through stb_image, and only after that lets
 * SOIL decode the pixels. Sizes in messages carry thousands separators.
 */
#include "engine/graphics/ImageFile.h"
#include "engine/core/DataFile.h"
#include "engine/graphics/PngImage.h"
#include <SOIL/SOIL.h>
#include <stb_image.h>

namespace KestrelEngine
{
namespace
{
// 16385 as "16,385": the limits are read by people.
std::string Grouped(long long value)
{
    std::string digits = std::to_string(value);
    // Commas go in from the right every three digits, so earlier positions stay valid. For
    // "1234567" (7 digits), one goes in at 4 and then at 1, giving "1,234,567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

std::string SizeText(long long width, long long height)
{
    return Grouped(width) + " x " + Grouped(height);
}

// The whole of the file at path, through the one open; false with the problem when it cannot be had.
bool ReadWholeImage(const std::string& path, std::string& bytes, std::string& problem)
{
    Platform::RegularFile file;
    problem = OpenImageFile(file, path);
    if (!problem.empty())
    {
        return false;
    }
    // The limit text is built once and is shared by both messages below.
    const std::string limit = DataFile::SizeText(kMaxImageFileBytes) + " an image file may have";
    if (file.Size() > kMaxImageFileBytes)
    {
        problem = "it has " + std::to_string(file.Size()) + " bytes, over the " + limit;
        return false;
    }
    // ReadWhole is given the same cap. When it returns false, the message says the file holds more
    // than the limit.
    if (!file.ReadWhole(bytes, kMaxImageFileBytes))
    {
        problem = "it has more than the " + limit;
        return false;
    }
    // A read can end without tripping the cap and still leave a problem on the file; that problem
    // is reported in the file's own words.
    if (!file.Problem().empty())
    {
        problem = file.ReadFailure();
        return false;
    }
    return true;
}
} // namespace

std::string OpenImageFile(Platform::RegularFile& file, const std::string& path)
{
    return file.Reason(file.Open(path));
}

std::string ImageSizeProblem(long long width, long long height, int maxSide)
{
    if (width <= 0 || height <= 0)
    {
        // Tested first, so a zero or negative size never reaches the area test or the side test.
        return "its size " + SizeText(width, height) + " is empty";
    }
    // The budget is on area: 16,384 x 4,096 passes here, because its product equals 8,192 x 8,192,
    // although the message quotes the square.
    if (width * height > kMaxImagePixels)
    {
        return SizeText(width, height) + " is too large: an image may have at most " +
               SizeText(kMaxImageSide, kMaxImageSide) + " pixels";
    }
    // maxSide 0 turns off the driver test, so only the pixel budget applies.
    if (maxSide > 0 && (width > maxSide || height > maxSide))
    {
        return SizeText(width, height) + " is too large for the graphics driver: a side may be at most " +
               Grouped(maxSide) + " pixels";
    }
    return "";
}

DecodedImage ReadOtherImage(const std::string& path, int maxSide)
{
    DecodedImage image;
    std::string bytes;
    if (!ReadWholeImage(path, bytes, image.problem))
    {
        return image;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The file was capped at 256 MiB (268,435,456 bytes), which fits in an int.
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header alone: SOIL would allocate whatever size the file claims before reading a pixel.
    if (stbi_info_from_memory(data, size, &width, &height, &channels) == 0)
    {
        image.problem = "not a PNG, nor a JPEG, BMP, TGA, PSD or HDR image";
        return image;
    }
    image.problem = ImageSizeProblem(width, height, maxSide);
    if (!image.problem.empty())
    {
        return image;
    }
    image.pixels =
        SOIL_load_image_from_memory(data, size, &image.width, &image.height, &channels, SOIL_LOAD_RGBA);
    if (image.pixels == nullptr)
    {
        // SOIL's reason is read before anything else runs; the size is zeroed so a failed image
        // carries no dimensions.
        const char* reason = SOIL_last_result();
        image.width = 0;
        image.height = 0;
        image.problem =
            std::string("cannot be decoded (") + (reason != nullptr ? reason : "unknown error") + ")";
    }
    return image;
}

DecodedImage ReadImage(const std::string& path, int maxSide)
{
    DecodedImage image = ReadPng(path, maxSide);
    // Only a file that ReadPng found not to be a PNG is tried again; a PNG with a problem is
    // returned as it is.
    return image.notPng ? ReadOtherImage(path, maxSide) : image;
}
} // namespace KestrelEngine
