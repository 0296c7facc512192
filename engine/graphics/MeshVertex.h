#pragma once

namespace KestrelEngine
{
// One vertex of the quad: position, colour, texture coordinate (9 floats, 36 bytes).
struct MeshVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(MeshVertex) == 36, "the vertex layout the shaders read");
} // namespace KestrelEngine
