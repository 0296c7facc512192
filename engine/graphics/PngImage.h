#pragma once
#include <string>

namespace KestrelEngine
{
// Decodes an 8-bit PNG file to RGBA, top row first, in a buffer from malloc (SOIL_free_image_data frees
// it). Null for anything else (another format, 16-bit samples, a broken or huge file): the caller then
// goes through SOIL, which also says why a file cannot be read.
unsigned char* LoadPngRgba(const std::string& path, int& width, int& height);
} // namespace KestrelEngine
