#pragma once
#include "engine/core/IObject.h"
#include <cstdint>
#include <string>
#include <vector>

namespace KestrelEngine
{
class Mesh;
}

// One tileset picture: a sheet of columns x rows equal cells. Owned by the factory.
class Tilemap : public KestrelEngine::IObject
{
public:
    // Marks the cells whose texels, and the texel around them that linear filtering reaches, are all
    // fully opaque. rgba is the sheet's image, top row first.
    void FindOpaqueCells(const unsigned char* rgba, int width, int height);
    // Whether cell (column, row) (row 0 at the bottom, as tile codes count) hides what is under it.
    bool CellOpaque(int column, int row) const;

    // Holds the sheet's texture, which the tiles share.
    KestrelEngine::Mesh* sheet = nullptr;
    int columns = 0;
    int rows = 0;
    // Full path of the sheet's image, as the tiles ask the texture cache for it.
    std::string texturePath;
    // Per cell, row by row from the bottom: 1 when the cell is opaque. Empty when not known.
    std::vector<std::uint8_t> opaqueCells;
};
