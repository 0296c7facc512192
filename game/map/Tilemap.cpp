/*
 * Works out which cells of a tileset sheet draw fully opaque, from the sheet's RGBA pixels, and
 * answers per-cell queries from the result. FindOpaqueCells tests each cell's block of texels,
 * widened by one texel on each side, with BlockOpaque; CellOpaque reads the stored grid.
 */
#include "game/map/Tilemap.h"
#include <cmath>

namespace
{
// Whether every texel of columns [x0, x1) and rows [y0, y1) is opaque; coordinates wrap, as the
// sheet's texture repeats.
bool BlockOpaque(const unsigned char* rgba, int width, int height, int x0, int x1, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
    {
        const int wrappedY = ((y % height) + height) % height;
        for (int x = x0; x < x1; ++x)
        {
            const int wrappedX = ((x % width) + width) % width;
            // Alpha is the fourth byte of each texel, and any value below 255 fails the block.
            if (rgba[(static_cast<size_t>(wrappedY) * width + wrappedX) * 4 + 3] != 255)
            {
                return false;
            }
        }
    }
    return true;
}
} // namespace

void Tilemap::FindOpaqueCells(const unsigned char* rgba, int width, int height)
{
    opaqueCells.clear();
    if (rgba == nullptr || width <= 0 || height <= 0 || columns <= 0 || rows <= 0)
    {
        return;
    }
    // Cell sizes stay fractional: a 256-wide sheet of 3 columns gives 85.33, so column 1 tests
    // texels 84 to 171, one past each of its edges.
    const double cellWidth = static_cast<double>(width) / columns;
    const double cellHeight = static_cast<double>(height) / rows;
    opaqueCells.assign(static_cast<size_t>(columns) * rows, 0);
    for (int row = 0; row < rows; ++row)
    {
        // Row 0 is the bottom band; the image's rows run from the top.
        const int top = static_cast<int>(std::floor((rows - 1 - row) * cellHeight)) - 1;
        // Example: with a height of 64 and 2 rows, row 0 tests y from 31 to 64, and 64 wraps to
        // image row 0.
        const int bottom = static_cast<int>(std::ceil((rows - row) * cellHeight)) + 1;
        for (int column = 0; column < columns; ++column)
        {
            const int left = static_cast<int>(std::floor(column * cellWidth)) - 1;
            const int right = static_cast<int>(std::ceil((column + 1) * cellWidth)) + 1;
            opaqueCells[static_cast<size_t>(row) * columns + column] =
                BlockOpaque(rgba, width, height, left, right, top, bottom) ? 1 : 0;
        }
    }
}

bool Tilemap::CellOpaque(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns || row >= rows ||
        opaqueCells.size() != static_cast<size_t>(columns) * rows)
    {
        return false;
    }
    return opaqueCells[static_cast<size_t>(row) * columns + column] != 0;
}
