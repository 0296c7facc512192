/*
 * Turns a tile layer's meshes into placed quad corners, grouped by draw state and opacity, so that
 * a window of cells reaches a QuadBatch as a few contiguous ranges. Build walks the layer row by
 * row and asks the caller's LookOf about each tile. For each group it fills a table of quad
 * indices by cell, and it also keeps a grid of opaque cells. Queue reads those tables to cut the
 * window's ranges, leaving out cells that a Cover hides. CellOpaque and WindowOpaque answer from
 * the opacity grid.
 */
#include "game/map/TileLayerGeometry.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/Map.h"
#include <algorithm>

using namespace KestrelEngine;

namespace
{
// The tile's corners moved by its matrix (an unknown code has a zero scale: no area).
bool PlaceCorners(const Mesh& tile, MeshVertex* out)
{
    const float* m = tile.modelMatrix.Data();
    for (int i = 0; i < 4; ++i)
    {
        const MeshVertex& c = tile.vertices[static_cast<size_t>(i)];
        out[i] = c;
        out[i].x = m[0] * c.x + m[1] * c.y + m[2] * c.z + m[3];
        out[i].y = m[4] * c.x + m[5] * c.y + m[6] * c.z + m[7];
        out[i].z = m[8] * c.x + m[9] * c.y + m[10] * c.z + m[11];
        // The quad's colour is its first vertex's, as a single draw takes it.
        out[i].r = tile.vertices[0].r;
        out[i].g = tile.vertices[0].g;
        out[i].b = tile.vertices[0].b;
        out[i].a = tile.vertices[0].a;
    }
    // Only corners 0 and 3 are compared: if they share an x or a y, the quad counts as having no
    // area and the caller drops it.
    return !(out[0].x == out[3].x || out[0].y == out[3].y);
}
} // namespace

TileLayerGeometry::Group& TileLayerGeometry::GroupFor(const TileLook& look)
{
    for (Group& group : groups)
    {
        // Tiles with the same state and opacity share one group, so each row gives the batch one
        // run per group.
        if (group.state == look.state && group.opaque == look.opaque)
        {
            return group;
        }
    }
    // A group made partway through the build has no quads yet, so the padding that Build gives it
    // for earlier cells is all zero.
    Group& group = groups.emplace_back();
    group.state = look.state;
    group.opaque = look.opaque;
    return group;
}

bool TileLayerGeometry::Build(const Map& layer, const LookOf& lookOf)
{
    groups.clear();
    built = true;
    builtGeneration = layer.tileGeneration;
    rows = static_cast<int>(layer.tiles.size());
    columns = 0;
    for (const auto& row : layer.tiles)
    {
        // Rows may differ in length, so the grid takes the longest one; cells past the end of a
        // shorter row stay empty and not opaque.
        columns = std::max(columns, static_cast<int>(row.size()));
    }
    opaqueCells.assign(static_cast<size_t>(rows) * columns, 0);
    // Row by row, so a row of the window is one range of each group.
    for (int r = 0; r < rows; ++r)
    {
        for (Group& group : groups)
        {
            // This closes the previous row: its entries after the last placed quad take the
            // current quad count, as do rows with no quad of this group.
            group.rowStarts.resize(static_cast<size_t>(r) * (columns + 1),
                                   static_cast<uint32_t>(group.corners.size() / 4));
        }
        const auto& row = layer.tiles[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
        {
            const Mesh* tile = row[static_cast<size_t>(c)].get();
            TileLook look;
            if (tile == nullptr || tile->vertices.size() < 4 || !lookOf(*tile, r, c, look))
            {
                continue;
            }
            MeshVertex corners[4];
            if (!PlaceCorners(*tile, corners))
            {
                continue;
            }
            Group& group = GroupFor(look);
            // Column starts up to this one point at the quads placed so far.
            group.rowStarts.resize(static_cast<size_t>(r) * (columns + 1) + c + 1,
                                   static_cast<uint32_t>(group.corners.size() / 4));
            // Example with 3 columns and quads of this group at columns 0 and 2 of row 0: column 0
            // gives [0], column 2 gives [0, 1, 1], and the next row's padding makes [0, 1, 1, 2],
            // so columns [1, 3) read 1 to 2, the quad at column 2.
            group.corners.insert(group.corners.end(), corners, corners + 4);
            opaqueCells[static_cast<size_t>(r) * columns + c] = look.opaque ? 1 : 0;
        }
    }
    for (Group& group : groups)
    {
        group.rowStarts.resize(static_cast<size_t>(rows) * (columns + 1),
                               static_cast<uint32_t>(group.corners.size() / 4));
    }
    return true;
}

bool TileLayerGeometry::CellOpaque(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rows || column >= columns)
    {
        return false;
    }
    return opaqueCells[static_cast<size_t>(row) * columns + column] != 0;
}

bool TileLayerGeometry::Cover::Hides(int row, int column) const
{
    row += rowShift;
    column += columnShift;
    return cover != nullptr && row >= firstRow && row < endRow && column >= firstColumn &&
           column < endColumn && cover->CellOpaque(row, column);
}

void TileLayerGeometry::Queue(QuadBatch& batch, int firstRow, int endRow, int firstColumn, int endColumn,
                              float alpha, const Cover& cover) const
{
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, rows);
    firstColumn = std::max(firstColumn, 0);
    endColumn = std::min(endColumn, columns);
    if (firstRow >= endRow || firstColumn >= endColumn)
    {
        return;
    }
    // A negative alpha leaves each tile its own alpha; only then, or at 1 and above, do opaque
    // groups skip blending.
    const bool fullAlpha = alpha < 0.0f || alpha >= 1.0f;
    for (const Group& group : groups)
    {
        QuadState state = group.state;
        state.blend = !(group.opaque && fullAlpha);
        // first and end are quad indices, so the corners start at first * 4; empty ranges are not
        // sent.
        const auto queue = [&](uint32_t first, uint32_t end)
        {
            if (end > first)
            {
                batch.AddPlaced(state, group.corners.data() + static_cast<size_t>(first) * 4,
                                static_cast<int>(end - first), alpha);
            }
        };
        for (int r = firstRow; r < endRow; ++r)
        {
            const uint32_t* starts = group.rowStarts.data() + static_cast<size_t>(r) * (columns + 1);
            if (cover.cover == nullptr)
            {
                queue(starts[firstColumn], starts[endColumn]);
                continue;
            }
            // Runs of cells the cover leaves in sight.
            uint32_t runStart = starts[firstColumn];
            // Each hidden cell closes the run before it and starts the next one after it: with
            // columns 0 to 4 and cell 2 hidden, [starts[0], starts[2]) and [starts[3], starts[4])
            // go out.
            for (int c = firstColumn; c < endColumn; ++c)
            {
                if (cover.Hides(r, c))
                {
                    queue(runStart, starts[c]);
                    runStart = starts[c + 1];
                }
            }
            queue(runStart, starts[endColumn]);
        }
    }
}

bool TileLayerGeometry::WindowOpaque(int firstRow, int endRow, int firstColumn, int endColumn) const
{
    // Unlike Queue, this does not clip the window: one reaching outside the grid, or an empty one,
    // gives false.
    if (firstRow < 0 || firstColumn < 0 || endRow > rows || endColumn > columns || firstRow >= endRow ||
        firstColumn >= endColumn)
    {
        return false;
    }
    for (int r = firstRow; r < endRow; ++r)
    {
        for (int c = firstColumn; c < endColumn; ++c)
        {
            if (opaqueCells[static_cast<size_t>(r) * columns + c] == 0)
            {
                return false;
            }
        }
    }
    return true;
}
