#pragma once
#include "engine/graphics/MeshVertex.h"
#include "engine/graphics/QuadBatch.h"
#include <cstdint>
#include <functional>
#include <vector>

namespace KestrelEngine
{
class Map;
class Mesh;
} // namespace KestrelEngine

// A tile layer's quads placed once, grouped by texture and blending, for the graphics engine's quad
// batch: a window of cells is queued as one range of corners per row and group, and the layer's fade is
// one alpha for all its tiles.
class TileLayerGeometry
{
public:
    // How one tile is drawn; false leaves it out (nothing to show).
    struct TileLook
    {
        KestrelEngine::QuadState state;
        // Its texels and colour are all opaque: it may be drawn without blending.
        bool opaque = false;
    };
    using LookOf = std::function<bool(const KestrelEngine::Mesh& tile, int row, int column, TileLook& look)>;

    // From the layer's tile quads as they stand now. False when a quad cannot go through the batch.
    bool Build(const KestrelEngine::Map& layer, const LookOf& lookOf);
    bool BuiltFrom(int generation) const { return built && generation == builtGeneration; }

    // Cells of the same grid that a layer drawn later hides under opaque tiles: rows [firstRow, endRow)
    // and columns [firstColumn, endColumn) of cover, whose cell (row + rowShift, column + columnShift)
    // lies on this layer's cell (row, column).
    struct Cover
    {
        const TileLayerGeometry* cover = nullptr;
        int firstRow = 0;
        int endRow = 0;
        int firstColumn = 0;
        int endColumn = 0;
        int rowShift = 0;
        int columnShift = 0;
        bool Hides(int row, int column) const;
    };

    // Queues the tiles of rows [firstRow, endRow) and columns [firstColumn, endColumn), but those the
    // cover hides (when it has a layer). alpha (when not negative) replaces every tile's own; opaque tiles
    // lose the blending only at full alpha.
    void Queue(KestrelEngine::QuadBatch& batch, int firstRow, int endRow, int firstColumn, int endColumn,
               float alpha, const Cover& cover) const;
    bool CellOpaque(int row, int column) const;
    // Every cell of the window holds an opaque tile.
    bool WindowOpaque(int firstRow, int endRow, int firstColumn, int endColumn) const;

private:
    struct Group
    {
        KestrelEngine::QuadState state;
        bool opaque = false;
        std::vector<KestrelEngine::MeshVertex> corners;
        // (columns + 1) per row: the index of the row's first quad at or right of each column.
        std::vector<uint32_t> rowStarts;
    };

    Group& GroupFor(const TileLook& look);

    std::vector<Group> groups;
    std::vector<uint8_t> opaqueCells;
    int rows = 0;
    int columns = 0;
    int builtGeneration = 0;
    bool built = false;
};
