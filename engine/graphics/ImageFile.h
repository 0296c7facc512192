#pragma once
#include "platform/RegularFile.h"
#include <cstddef>
#include <string>

namespace KestrelEngine
{
// Pixels an image may have: 8,192 x 8,192 (256 MB as RGBA), far above any picture the game ships. The
// size is read from the file's header, so a larger image is refused before anything is allocated.
constexpr long long kMaxImageSide = 8192;
constexpr long long kMaxImagePixels = kMaxImageSide * kMaxImageSide;

// An image file other than a PNG is read whole before it is decoded, so it may have at most this many
// bytes (a PNG is decoded as it is read).
constexpr std::size_t kMaxImageFileBytes = std::size_t{256} << 20;

// An image file read to RGBA (top row first), or why it cannot be used.
struct DecodedImage
{
    // From malloc; SOIL_free_image_data frees it. Null when the file cannot be used.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The file is no PNG: another decoder may try it (problem is empty then).
    bool notPng = false;
    // Why the file cannot be used, for the error line that names it.
    std::string problem;
};

// Why an image of width x height cannot be used, empty when it can: past the pixel budget, or a side
// longer than maxSide (the GPU's texture limit; 0 when no context tells it).
std::string ImageSizeProblem(long long width, long long height, int maxSide);

// Opens path into file as every image reader does, without waiting; why it cannot be read when it cannot
// (missing, not a regular file, not opened), empty when it is open.
std::string OpenImageFile(Platform::RegularFile& file, const std::string& path);

// Any image file the game reads: PNGs through libpng (ReadPng), other formats through SOIL once their
// header's size has passed ImageSizeProblem. Main thread only (SOIL keeps its last error in a global).
DecodedImage ReadImage(const std::string& path, int maxSide);
// The part of ReadImage for a file that ReadPng found not to be a PNG.
DecodedImage ReadOtherImage(const std::string& path, int maxSide);
} // namespace KestrelEngine
