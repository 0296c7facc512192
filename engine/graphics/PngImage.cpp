#include "engine/graphics/PngImage.h"
#include <cstdlib>
#include <png.h>

namespace KestrelEngine
{
namespace
{
// Larger sides are left to SOIL, as before.
constexpr png_uint_32 kMaxSide = 16384;
} // namespace

unsigned char* LoadPngRgba(const std::string& path, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    {
        return nullptr;
    }
    // 16-bit samples would be gamma-converted on the way to 8 bits, unlike SOIL's plain shift.
    if ((image.format & PNG_FORMAT_FLAG_LINEAR) != 0 || image.width == 0 || image.height == 0 ||
        image.width > kMaxSide || image.height > kMaxSide)
    {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto* pixels = static_cast<unsigned char*>(std::malloc(PNG_IMAGE_SIZE(image)));
    if (pixels == nullptr || png_image_finish_read(&image, nullptr, pixels, 0, nullptr) == 0)
    {
        std::free(pixels);
        png_image_free(&image);
        return nullptr;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}
} // namespace KestrelEngine
