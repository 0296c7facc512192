#pragma once
#include <cstdint>
#include <string>

namespace KestrelEngine
{
// An image as a Mesh uses it: RGBA pixels (top row first), size and GL name.
struct Texture
{
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    uint32_t glTexture = 0;
    // Pixels and GL name were taken from another record through the cache: not freed by this one.
    bool shared = false;
    std::string name;
};
} // namespace KestrelEngine
