#pragma once
#include "engine/math/Vec3.h"

namespace KestrelEngine
{
class Map;

// Where a box that meets a layer's solid cells must stand. It works with the layer's probes (the points
// Map::ProbeBox tests): the box is set against the cells its probes stand in, never by the row or column
// of its centre, so a deep landing or a long frame cannot leave it one cell too low. A probe exactly on a
// cell's edge touches that cell; the box is inside only where a probe moved a hair into the box stands in
// a solid cell.
class MapSurfaces
{
public:
    // Truncation toward zero of a grid coordinate; far or broken values land outside every grid.
    static int CellOf(float coordinate);

    // A box of the given size (world units) on the layer.
    MapSurfaces(const Map& layer, float width, float height);

    // Some probe stands inside a solid cell.
    bool Inside(float x, float y) const;
    // Contact bits (left and right only) of the side probes that stand in wall cells. A cell the box has
    // just sunk into from above, or risen into from below, since its centre was at previous is a floor or
    // a ceiling, not a wall; a cell its left probe stands in after it came in from the cell's left side
    // is the right wall it ran into (a fast, narrow box can end wholly inside a wall), and the same
    // mirrored.
    int Walls(float x, float y, const Vec3& previous) const;
    // x with the box's left (right) edge on the wall cells its left (right) probes meet (rows it has just
    // sunk or risen into since its centre was at previousY do not count); never further left (right)
    // than x.
    float LeftWallX(float x, float y, float previousY) const;
    float RightWallX(float x, float y, float previousY) const;
    // y with the box's bottom on the top of the cells under its bottom probes; never lower than y.
    float FloorY(float x, float y) const;
    // y with the box's top under the cells above its top probes; never higher than y.
    float CeilingY(float x, float y) const;
    // Moves (x, y) to the nearest place, within a few cells, where the box is not inside; false (and
    // nothing moved) when there is none.
    bool MoveToNearestFree(float& x, float& y) const;

private:
    // Grid coordinates of a box centre: column and row coordinates as Map::ProbeBox computes them.
    float ColumnCoordinate(float x) const;
    float RowCoordinate(float y) const;
    bool WallRow(int row, float previousY) const;
    // Some probe column of the box is solid in that row / some wall row is solid in that column.
    bool RowSolid(float x, int row) const;
    bool ColumnSolid(int column, float y, float previousY) const;

    const Map& map;
    float width;
    float height;
    // The box size in cells.
    float columns;
    float rows;
    // Offsets of the probes along a side, as fractions of the box size.
    const float* along;
    int probeCount;
};
} // namespace KestrelEngine
