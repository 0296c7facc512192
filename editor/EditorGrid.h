#pragma once
#include "editor/EditorCell.h"
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace KestrelEngine
{
class Vec3;
}
class EditorQuadPool;

// The grid being painted: a layer of painted cells and, above it, a layer of outline squares with boxes
// that the mouse is tested against. Both take their quads from the editor's pool.
class EditorGrid
{
public:
    // Half the area around the camera whose grid quads stay active.
    static constexpr float kCullHalfWidth = 650.0f;
    static constexpr float kCullHalfHeight = 400.0f;

    // showCell gives a painted cell's quad the look of its record.
    EditorGrid(EditorQuadPool& pool, std::function<void(EditorCell&)> showCell);

    // Replaces the painted cells (or the outline squares) with width x height new ones.
    void BuildCells(int width, int height, float size);
    void BuildOverlay(int width, int height, float size);
    // Size as built.
    int Width() const { return width; }
    int Height() const { return height; }
    void SetSize(int columns, int rows);
    std::size_t CellCount() const { return cells.size(); }

    EditorCell* Cell(int column, int row) const;
    EditorCell* Overlay(int column, int row) const;

    // Every quad of both layers active or not.
    void SetShown(bool shown);
    // Quads active exactly within the half sizes above around eye (bounds included).
    void Cull(const KestrelEngine::Vec3& eye);
    // Colours the outline square under point as hovered and the others as not; returns it (null when none).
    EditorCell* Hover(const KestrelEngine::Vec3& point);
    // Unload: the records go, the quads are kept by the pool untouched.
    void Forget();

private:
    using CellKey = std::pair<int, int>; // (column, row)
    using CellTable = std::map<CellKey, std::unique_ptr<EditorCell>>;

    EditorCell* MakeCell(CellTable& table, int column, int row, bool withBox);
    void Release(CellTable& table, bool withBox);
    void Place(EditorCell& cell, int columns, int rows, float size, float depthOffset) const;

    EditorQuadPool& pool;
    std::function<void(EditorCell&)> showCell;
    int width = 30;
    int height = 15;
    CellTable cells;
    CellTable overlay;
};
