#pragma once
#include "editor/EditorCell.h"
#include "editor/EditorGridLayer.h"
#include <functional>

namespace KestrelEngine
{
struct Vec3;
}
class EditorQuadPool;

// The grid being painted: a layer of painted cells and, above it, a layer of outline squares that show
// which cell the mouse is over (found by arithmetic on the grid, not by testing boxes). Only the cells near
// the camera hold quads, taken from the editor's pool; a cell without one keeps its record and gets its look
// back when it comes into view.
class EditorGrid
{
public:
    // Half the area around the camera whose grid quads stay active.
    static constexpr float kCullHalfWidth = 650.0f;
    static constexpr float kCullHalfHeight = 400.0f;

    // showCell gives a painted cell's quad the look of its record.
    EditorGrid(EditorQuadPool& pool, std::function<void(EditorCell&)> showCell);

    // Replaces the painted cells (or the outline squares) with width x height new ones, without quads
    // until the next Cull.
    void BuildCells(int width, int height, float size);
    void BuildOverlay(int width, int height, float size);
    // Size as built.
    int Width() const { return width; }
    int Height() const { return height; }
    void SetSize(int columns, int rows);
    std::size_t CellCount() const { return cells.CellCount(); }
    // Quads both layers hold now.
    std::size_t QuadCount() const { return cells.QuadCount() + overlay.QuadCount(); }

    EditorCell* Cell(int column, int row) { return cells.Cell(column, row); }
    const EditorCell* Cell(int column, int row) const { return cells.Cell(column, row); }
    EditorCell* Overlay(int column, int row) { return overlay.Cell(column, row); }

    // Hidden: no cell holds a quad. Shown: the next Cull gives the cells near the camera theirs.
    void SetShown(bool shown);
    // Quads for exactly the cells within the half sizes above around eye (bounds included).
    void Cull(const KestrelEngine::Vec3& eye);
    // Colours the outline square under point as hovered and the one hovered before as not; returns the
    // one under point (null when none).
    EditorCell* Hover(const KestrelEngine::Vec3& point);
    // The painted cells a brush stroke from one point to the other passes over, from the first.
    std::vector<EditorCell*> CellsAlong(const KestrelEngine::Vec3& from, const KestrelEngine::Vec3& to)
    {
        return cells.CellsAlong(from, to);
    }
    // Unload: the records go, the quads are kept by the pool untouched.
    void Forget();

private:
    void ColourOverlay(EditorCell* cell, const KestrelEngine::Vec3& colour);

    EditorGridLayer cells;
    EditorGridLayer overlay;
    int width = 30;
    int height = 15;
    bool shown = true;
    EditorCell* hovered = nullptr;
};
