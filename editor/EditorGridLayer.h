#pragma once
#include "editor/EditorCell.h"
#include <functional>
#include <vector>

namespace KestrelEngine
{
struct Vec3;
}
class EditorQuadPool;

// One layer of the editor's grid: a record for every cell, and quads only for the cells near the camera.
// The grid is regular, so which cells those are, and which cell is under a point, is arithmetic on the
// camera or the point: a frame costs what the visible cells cost, however large the grid.
class EditorGridLayer
{
public:
    struct Style
    {
        // The quads carry a box that is their own outline.
        bool withBox = false;
        float depthOffset = 0.0f;
        // Gives a newly attached quad the look of its cell.
        std::function<void(EditorCell&)> look;
    };

    EditorGridLayer(EditorQuadPool& pool, Style style);

    // width x height fresh records; every quad goes back to the pool.
    void Build(int width, int height, float size);
    int Width() const { return width; }
    int Height() const { return height; }
    std::size_t CellCount() const { return cells.size(); }
    // Cells that hold a quad now.
    std::size_t QuadCount() const;
    // Null outside the grid.
    EditorCell* Cell(int column, int row);
    const EditorCell* Cell(int column, int row) const;

    // Quads for exactly the cells whose centre lies within halfWidth and halfHeight of eye (bounds
    // included); the other cells give theirs back.
    void ShowAround(const KestrelEngine::Vec3& eye, float halfWidth, float halfHeight);
    // Every quad back to the pool.
    void Hide();
    // The records go; the quads are kept by the pool untouched (at exit the entity manager is gone).
    void Forget();
    // The cell whose square strictly contains point; null when none.
    EditorCell* CellAt(const KestrelEngine::Vec3& point);
    // Every cell the straight line from one point to the other passes through, in order from the
    // first; the part of the line outside the grid gives none.
    std::vector<EditorCell*> CellsAlong(const KestrelEngine::Vec3& from, const KestrelEngine::Vec3& to);

private:
    // Inclusive index range; empty when last < first.
    struct Span
    {
        int first = 0;
        int last = -1;
        bool Holds(int index) const { return first <= index && index <= last; }
        bool operator==(const Span&) const = default;
    };

    float CentreX(int column) const { return -width * size / 2.0f + column * size; }
    float CentreY(int row) const { return height * size / 2.0f - row * size; }
    template <typename Inside>
    Span VisibleSpan(int count, double guessFirst, double guessLast, Inside inside) const;
    void Attach(EditorCell& cell);
    void Detach(EditorCell& cell);
    bool Contains(const EditorCell& cell, const KestrelEngine::Vec3& point) const;

    EditorQuadPool& pool;
    Style style;
    int width = 0;
    int height = 0;
    float size = 0.0f;
    std::vector<EditorCell> cells;
    // The cells that hold quads.
    Span columns;
    Span rows;
};
