#pragma once
#include "engine/graphics/ImageFile.h"
#include <string>

namespace KestrelEngine
{
// Decodes a PNG file to 8-bit RGBA, top row first, with libpng's checksums checked, so a damaged file is
// refused rather than shown with wrong pixels. The size is checked from the header (ImageSizeProblem with
// maxSide) before the pixels are allocated. A file that is no PNG comes back with notPng set and no
// problem, for another decoder to try. Safe on any thread.
DecodedImage ReadPng(const std::string& path, int maxSide);

// ReadPng's pixels (SOIL_free_image_data frees them) with no GPU limit; null for anything that is not a
// usable PNG.
unsigned char* LoadPngRgba(const std::string& path, int& width, int& height);
} // namespace KestrelEngine
