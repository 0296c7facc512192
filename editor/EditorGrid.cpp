#include "editor/EditorGrid.h"
#include "editor/EditorLook.h"
#include "editor/EditorQuadPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoundingBox.h"
#include <cmath>

using namespace KestrelEngine;

namespace
{
constexpr float kGridDepth = 0.1f;
constexpr float kOverlayDepth = 0.2f;
} // namespace

EditorGrid::EditorGrid(EditorQuadPool& pool, std::function<void(EditorCell&)> showCell)
    : pool(pool), showCell(std::move(showCell))
{
}

EditorCell* EditorGrid::MakeCell(CellTable& table, int column, int row, bool withBox)
{
    auto cell = std::make_unique<EditorCell>();
    cell->column = column;
    cell->row = row;
    cell->object = pool.Take(withBox);
    EditorCell* made = cell.get();
    table[{column, row}] = std::move(cell);
    return made;
}

void EditorGrid::Release(CellTable& table, bool withBox)
{
    for (auto& [key, cell] : table)
    {
        pool.Give(cell->object, withBox);
    }
    table.clear();
}

void EditorGrid::Place(EditorCell& cell, int columns, int rows, float size, float depthOffset) const
{
    EditorLook::PlaceQuad(*cell.object, -columns * size / 2.0f + cell.column * size,
                          rows * size / 2.0f - cell.row * size, size, size, depthOffset);
}

void EditorGrid::BuildCells(int columns, int rows, float size)
{
    Release(cells, false);
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            EditorCell* cell = MakeCell(cells, c, r, false);
            Place(*cell, columns, rows, size, kGridDepth);
            showCell(*cell);
        }
    }
}

void EditorGrid::BuildOverlay(int columns, int rows, float size)
{
    Release(overlay, true);
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            EditorCell* cell = MakeCell(overlay, c, r, true);
            Place(*cell, columns, rows, size, kOverlayDepth);
            EditorLook::ShowSquare(*cell, EditorLook::kOutline);
        }
    }
}

void EditorGrid::SetSize(int columns, int rows)
{
    width = columns;
    height = rows;
}

EditorCell* EditorGrid::Cell(int column, int row) const
{
    auto found = cells.find({column, row});
    return found == cells.end() ? nullptr : found->second.get();
}

EditorCell* EditorGrid::Overlay(int column, int row) const
{
    auto found = overlay.find({column, row});
    return found == overlay.end() ? nullptr : found->second.get();
}

void EditorGrid::SetShown(bool shown)
{
    for (CellTable* table : {&cells, &overlay})
    {
        for (auto& [key, cell] : *table)
        {
            cell->object->active = shown;
        }
    }
}

void EditorGrid::Cull(const Vec3& eye)
{
    for (CellTable* table : {&overlay, &cells})
    {
        for (auto& [key, cell] : *table)
        {
            const Vec3& at = cell->object->GetComponent<Transform>()->position;
            cell->object->active =
                std::fabs(at.x - eye.x) <= kCullHalfWidth && std::fabs(at.y - eye.y) <= kCullHalfHeight;
        }
    }
}

EditorCell* EditorGrid::Hover(const Vec3& point)
{
    EditorCell* hovered = nullptr;
    for (auto& [key, cell] : overlay)
    {
        Mesh* mesh = cell->object->GetComponent<Mesh>();
        if (BoundingBox::ContainsPoint(point, *cell->object->GetComponent<BoundingBox>()))
        {
            mesh->SetColor(EditorLook::kHovered, 1.0f);
            hovered = cell.get();
        }
        else
        {
            mesh->SetColor(EditorLook::kOutline, 1.0f);
        }
    }
    return hovered;
}

void EditorGrid::Forget()
{
    for (auto& [key, cell] : cells)
    {
        pool.Keep(cell->object, false);
    }
    for (auto& [key, cell] : overlay)
    {
        pool.Keep(cell->object, true);
    }
    cells.clear();
    overlay.clear();
}
