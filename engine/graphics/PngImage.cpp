#include "engine/graphics/PngImage.h"
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <png.h>

namespace KestrelEngine
{
namespace
{
// Larger sides are left to SOIL, as before.
constexpr png_uint_32 kMaxSide = 16384;

// The reader's state, all set before the jump point: libpng leaves through longjmp on an error.
struct PngRead
{
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

void Close(PngRead& read)
{
    png_destroy_read_struct(&read.png, &read.info, nullptr);
    if (read.file != nullptr)
    {
        std::fclose(read.file);
    }
}

// Expands palette, grey and missing alpha to 8-bit RGBA; false for 16-bit samples (SOIL shifts them
// down, libpng would round) and for sides out of range.
bool ToRgba(PngRead& read, png_uint_32& width, png_uint_32& height)
{
    int depth = 0;
    int colour = 0;
    png_get_IHDR(read.png, read.info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    if (depth > 8 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    {
        return false;
    }
    png_set_expand(read.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_gray_to_rgb(read.png);
    }
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(read.png, read.info, PNG_INFO_tRNS))
    {
        png_set_add_alpha(read.png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    return png_get_rowbytes(read.png, read.info) == static_cast<png_size_t>(width) * 4;
}
} // namespace

unsigned char* LoadPngRgba(const std::string& path, int& width, int& height)
{
    PngRead read;
    // Assigned after the jump point, so volatile to be read back after a jump.
    unsigned char* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    read.file = std::fopen(path.c_str(), "rb");
    png_byte signature[8];
    if (read.file == nullptr || std::fread(signature, 1, sizeof signature, read.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
    {
        Close(read);
        return nullptr;
    }
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    read.info = read.png != nullptr ? png_create_info_struct(read.png) : nullptr;
    if (read.info == nullptr || setjmp(png_jmpbuf(read.png)) != 0)
    {
        std::free(pixels);
        std::free(rows);
        Close(read);
        return nullptr;
    }
    png_init_io(read.png, read.file);
    png_set_sig_bytes(read.png, sizeof signature);
    // Images come from our own files: the checksums only cost time.
    png_set_option(read.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_crc_action(read.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_read_info(read.png, read.info);
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    if (!ToRgba(read, w, h))
    {
        Close(read);
        return nullptr;
    }
    pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * h * 4));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (pixels == nullptr || rows == nullptr)
    {
        std::free(pixels);
        std::free(rows);
        Close(read);
        return nullptr;
    }
    for (png_uint_32 y = 0; y < h; ++y)
    {
        rows[y] = pixels + static_cast<std::size_t>(y) * w * 4;
    }
    png_read_image(read.png, rows);
    png_read_end(read.png, nullptr);
    std::free(rows);
    Close(read);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return pixels;
}
} // namespace KestrelEngine
