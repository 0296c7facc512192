#include "engine/physics/MapSurfaces.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/Map.h"
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace KestrelEngine
{
namespace
{
// Wide or tall boxes have four probes per side, small ones two (as Map::ProbeBox).
constexpr std::array<float, 4> kLargeProbes{-1.0f / 8, 1.0f / 8, -3.0f / 8, 3.0f / 8};
constexpr std::array<float, 2> kSmallProbes{-1.0f / 4, 1.0f / 4};
constexpr float kLargeBox = 1.5f;
// World units a probe is moved into the box to tell a box inside a cell from one touching it.
constexpr float kHair = 0.01f;
// How many cells beyond the box the search for a free place looks.
constexpr int kSearchCells = 2;
} // namespace

int MapSurfaces::CellOf(float coordinate)
{
    if (std::isnan(coordinate))
    {
        return -1;
    }
    constexpr float kLimit = 1e9f;
    return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, coordinate)));
}

MapSurfaces::MapSurfaces(const Map& layer, float boxWidth, float boxHeight)
    : map(layer), width(boxWidth), height(boxHeight), columns(boxWidth / layer.cellWidth),
      rows(boxHeight / layer.cellHeight)
{
    const bool large = columns >= kLargeBox || rows >= kLargeBox;
    along = large ? kLargeProbes.data() : kSmallProbes.data();
    probeCount = large ? static_cast<int>(kLargeProbes.size()) : static_cast<int>(kSmallProbes.size());
}

float MapSurfaces::ColumnCoordinate(float x) const
{
    return (x - map.originX) / map.cellWidth + 0.5f;
}

float MapSurfaces::RowCoordinate(float y) const
{
    return (map.originY - y) / map.cellHeight + 0.5f;
}

bool MapSurfaces::Inside(float x, float y) const
{
    const float cx = ColumnCoordinate(x);
    const float cy = RowCoordinate(y);
    const float inX = kHair / map.cellWidth;
    const float inY = kHair / map.cellHeight;
    auto solid = [this](float column, float row) { return map.IsSolid(CellOf(column), CellOf(row)); };
    for (int i = 0; i < probeCount; ++i)
    {
        const float f = along[i];
        if (solid(cx - columns / 2 + inX, cy + f * rows) || solid(cx + columns / 2 - inX, cy + f * rows) ||
            solid(cx + f * columns, cy - rows / 2 + inY) || solid(cx + f * columns, cy + rows / 2 - inY))
        {
            return true;
        }
    }
    return false;
}

bool MapSurfaces::WallRow(int row, float previousY) const
{
    // Rows grow downwards: a cell's top edge is at row coordinate row, its bottom edge at row + 1.
    const float centreBefore = RowCoordinate(previousY);
    const float hair = kHair / map.cellHeight;
    const bool sankInto = centreBefore + rows / 2 <= static_cast<float>(row) + hair;
    const bool roseInto = centreBefore - rows / 2 >= static_cast<float>(row + 1) - hair;
    return !sankInto && !roseInto;
}

int MapSurfaces::Walls(float x, float y, const Vec3& previous) const
{
    const float cx = ColumnCoordinate(x);
    const float cy = RowCoordinate(y);
    const int left = CellOf(cx - columns / 2);
    const int right = CellOf(cx + columns / 2);
    // Columns grow rightwards: a cell's left edge is at column coordinate column, its right edge at + 1.
    const float centreBefore = ColumnCoordinate(previous.x);
    const float hair = kHair / map.cellWidth;
    const bool leftCameFromItsLeft = centreBefore + columns / 2 <= static_cast<float>(left) + hair;
    const bool rightCameFromItsRight = centreBefore - columns / 2 >= static_cast<float>(right + 1) - hair;
    int walls = 0;
    for (int i = 0; i < probeCount; ++i)
    {
        const int row = CellOf(cy + along[i] * rows);
        if (!WallRow(row, previous.y))
        {
            continue;
        }
        if (map.IsSolid(left, row))
        {
            walls |= leftCameFromItsLeft ? kContactRight : kContactLeft;
        }
        if (map.IsSolid(right, row))
        {
            walls |= rightCameFromItsRight ? kContactLeft : kContactRight;
        }
    }
    return walls;
}

bool MapSurfaces::ColumnSolid(int column, float y, float previousY) const
{
    const float cy = RowCoordinate(y);
    for (int i = 0; i < probeCount; ++i)
    {
        const int row = CellOf(cy + along[i] * rows);
        if (WallRow(row, previousY) && map.IsSolid(column, row))
        {
            return true;
        }
    }
    return false;
}

bool MapSurfaces::RowSolid(float x, int row) const
{
    const float cx = ColumnCoordinate(x);
    for (int i = 0; i < probeCount; ++i)
    {
        if (map.IsSolid(CellOf(cx + along[i] * columns), row))
        {
            return true;
        }
    }
    return false;
}

float MapSurfaces::LeftWallX(float x, float y, float previousY) const
{
    const float cx = ColumnCoordinate(x);
    int column = CellOf(cx - columns / 2);
    if (!ColumnSolid(column, y, previousY))
    {
        return x;
    }
    // A wall thicker than one cell: out past all of it, as far as the box reaches.
    const int reach = CellOf(cx + columns / 2);
    while (column + 1 <= reach && ColumnSolid(column + 1, y, previousY))
    {
        ++column;
    }
    return std::fmax(x, map.originX + (static_cast<float>(column) + 0.5f) * map.cellWidth + width / 2);
}

float MapSurfaces::RightWallX(float x, float y, float previousY) const
{
    const float cx = ColumnCoordinate(x);
    int column = CellOf(cx + columns / 2);
    if (!ColumnSolid(column, y, previousY))
    {
        return x;
    }
    const int reach = CellOf(cx - columns / 2);
    while (column - 1 >= reach && ColumnSolid(column - 1, y, previousY))
    {
        --column;
    }
    return std::fmin(x, map.originX + (static_cast<float>(column) - 0.5f) * map.cellWidth - width / 2);
}

float MapSurfaces::FloorY(float x, float y) const
{
    const float cy = RowCoordinate(y);
    int row = CellOf(cy + rows / 2);
    if (!RowSolid(x, row))
    {
        return y;
    }
    // The floor's surface is the top of the solid cells, however deep the bottom went into them.
    const int reach = CellOf(cy - rows / 2);
    while (row - 1 >= reach && RowSolid(x, row - 1))
    {
        --row;
    }
    return std::fmax(y, map.originY - (static_cast<float>(row) - 0.5f) * map.cellHeight + height / 2);
}

float MapSurfaces::CeilingY(float x, float y) const
{
    const float cy = RowCoordinate(y);
    int row = CellOf(cy - rows / 2);
    if (!RowSolid(x, row))
    {
        return y;
    }
    const int reach = CellOf(cy + rows / 2);
    while (row + 1 <= reach && RowSolid(x, row + 1))
    {
        ++row;
    }
    return std::fmin(y, map.originY - (static_cast<float>(row) + 0.5f) * map.cellHeight - height / 2);
}

bool MapSurfaces::MoveToNearestFree(float& x, float& y) const
{
    // Candidates: where the box stays, and every place within reach with an edge on a cell edge.
    std::vector<float> xs{x};
    std::vector<float> ys{y};
    const float cx = ColumnCoordinate(x);
    const float cy = RowCoordinate(y);
    for (int c = CellOf(cx - columns / 2) - kSearchCells; c <= CellOf(cx + columns / 2) + kSearchCells; ++c)
    {
        xs.push_back(map.originX + (static_cast<float>(c) + 0.5f) * map.cellWidth + width / 2);
        xs.push_back(map.originX + (static_cast<float>(c) - 0.5f) * map.cellWidth - width / 2);
    }
    for (int r = CellOf(cy - rows / 2) - kSearchCells; r <= CellOf(cy + rows / 2) + kSearchCells; ++r)
    {
        ys.push_back(map.originY - (static_cast<float>(r) - 0.5f) * map.cellHeight + height / 2);
        ys.push_back(map.originY - (static_cast<float>(r) + 0.5f) * map.cellHeight - height / 2);
    }
    float bestDistance = std::numeric_limits<float>::max();
    float bestX = x;
    float bestY = y;
    for (float candidateY : ys)
    {
        for (float candidateX : xs)
        {
            const float dx = candidateX - x;
            const float dy = candidateY - y;
            const float distance = dx * dx + dy * dy;
            // Of two places as near, the higher: a player is lifted out of the floor, not dropped.
            const bool nearer = distance < bestDistance || (distance == bestDistance && candidateY > bestY);
            if (nearer && !Inside(candidateX, candidateY))
            {
                bestDistance = distance;
                bestX = candidateX;
                bestY = candidateY;
            }
        }
    }
    if (bestDistance == std::numeric_limits<float>::max())
    {
        return false;
    }
    x = bestX;
    y = bestY;
    return true;
}
} // namespace KestrelEngine
