#pragma once
#include <cstdint>
#include <string>

namespace KestrelEngine
{
// An image as a Mesh uses it: RGBA pixels (top row first), size and GL name. The pixels and the GL name
// belong to the graphics engine's cache entry of the path; a record only points at them.
struct Texture
{
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    uint32_t glTexture = 0;
    // Filled from the cache (the path had been loaded before) rather than decoded by this load.
    bool shared = false;
    std::string name;
};
} // namespace KestrelEngine
