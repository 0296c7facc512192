#include "engine/graphics/PngImage.h"
#include "platform/RegularFile.h"
#include <csetjmp>
#include <cstdlib>
#include <png.h>

namespace KestrelEngine
{
namespace
{
// Our reader's message when the file runs out before libpng has what it asks for.
constexpr const char* kEndedEarly = "the file ends early";

// The reader's state, all set before the jump point: libpng leaves through longjmp on an error.
struct PngRead
{
    Platform::RegularFile file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // libpng's error, kept by OnError before it jumps back.
    std::string error;
};

void Close(PngRead& read)
{
    png_destroy_read_struct(&read.png, &read.info, nullptr);
    read.file.Close();
}

// An error ends the read at the jump point, its message kept for the line that names the file.
void OnError(png_structp png, png_const_charp message)
{
    static_cast<PngRead*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Warnings are about chunks the picture does not need (libpng drops them): the image is used as read.
void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void ReadBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* file = static_cast<Platform::RegularFile*>(png_get_io_ptr(png));
    if (file->Read(reinterpret_cast<char*>(data), length) != length)
    {
        png_error(png, kEndedEarly);
    }
}

std::string Describe(const std::string& error)
{
    if (error == kEndedEarly)
    {
        return "truncated: the file ends inside its PNG data";
    }
    // libpng's words for a chunk's CRC and for the image data's own check.
    if (error.find("CRC error") != std::string::npos ||
        error.find("incorrect data check") != std::string::npos)
    {
        return "damaged: a checksum does not match (" + error + ")";
    }
    return "damaged PNG (" + error + ")";
}

// Opens the file and reads the signature; false with the problem (or notPng) set otherwise.
bool Open(PngRead& read, const std::string& path, DecodedImage& image)
{
    // Opening a pipe by its name would wait for a writer that never comes, and a device may never end:
    // only a regular file is opened, and the open never waits.
    image.problem = OpenImageFile(read.file, path);
    if (!image.problem.empty())
    {
        return false;
    }
    png_byte signature[8];
    const std::size_t got = read.file.Read(reinterpret_cast<char*>(signature), sizeof signature);
    if (got == 0)
    {
        image.problem = read.file.Problem().empty() ? "empty file" : read.file.ReadFailure();
        return false;
    }
    if (png_sig_cmp(signature, 0, got) != 0)
    {
        image.notPng = true;
        return false;
    }
    if (got < sizeof signature)
    {
        image.problem = Describe(kEndedEarly);
        return false;
    }
    return true;
}

// Expands palette, grey and missing alpha to 8-bit RGBA (16-bit samples keep their high byte, as SOIL
// shifts them down); false with the problem for a size past the limits.
bool ToRgba(PngRead& read, int maxSide, png_uint_32& width, png_uint_32& height, std::string& problem)
{
    int depth = 0;
    int colour = 0;
    png_get_IHDR(read.png, read.info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    problem = ImageSizeProblem(width, height, maxSide);
    if (!problem.empty())
    {
        return false;
    }
    if (depth == 16)
    {
        png_set_strip_16(read.png);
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
    if (png_get_rowbytes(read.png, read.info) != static_cast<png_size_t>(width) * 4)
    {
        problem = "a PNG layout that does not expand to RGBA";
        return false;
    }
    return true;
}
} // namespace

DecodedImage ReadPng(const std::string& path, int maxSide)
{
    DecodedImage image;
    PngRead read;
    // Assigned after the jump point, so volatile to be read back after a jump.
    unsigned char* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (!Open(read, path, image))
    {
        Close(read);
        return image;
    }
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
    read.info = read.png != nullptr ? png_create_info_struct(read.png) : nullptr;
    if (read.info == nullptr)
    {
        image.problem = "out of memory";
        Close(read);
        return image;
    }
    if (setjmp(png_jmpbuf(read.png)) != 0)
    {
        std::free(pixels);
        std::free(rows);
        image.problem = Describe(read.error);
        Close(read);
        return image;
    }
    png_set_read_fn(read.png, &read.file, ReadBytes);
    png_set_sig_bytes(read.png, 8);
    // Sides are judged by ImageSizeProblem, whose line gives the limit; libpng's own cap would not.
    png_set_user_limits(read.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(read.png, read.info);
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    if (!ToRgba(read, maxSide, w, h, image.problem))
    {
        Close(read);
        return image;
    }
    pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * h * 4));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (pixels == nullptr || rows == nullptr)
    {
        std::free(pixels);
        std::free(rows);
        image.problem = "out of memory";
        Close(read);
        return image;
    }
    for (png_uint_32 y = 0; y < h; ++y)
    {
        rows[y] = pixels + static_cast<std::size_t>(y) * w * 4;
    }
    png_read_image(read.png, rows);
    png_read_end(read.png, nullptr);
    std::free(rows);
    Close(read);
    image.pixels = pixels;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    return image;
}

unsigned char* LoadPngRgba(const std::string& path, int& width, int& height)
{
    const DecodedImage image = ReadPng(path, 0);
    if (image.pixels != nullptr)
    {
        width = image.width;
        height = image.height;
    }
    return image.pixels;
}
} // namespace KestrelEngine
