/*
 * Joins two grid layers that draw from one quad pool. The painted cells take the caller's look,
 * and the outline squares sit above them at a larger depth offset. While shown, Cull gives both
 * layers quads for the cells near the camera. Hover keeps a pointer into the overlay's records, so
 * each call here that replaces or drops those records clears it first.
 */
#include "editor/EditorGrid.h"
#include "editor/EditorLook.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"

using namespace KestrelEngine;

namespace
{
constexpr float kGridDepth = 0.1f;
constexpr float kOverlayDepth = 0.2f;
} // namespace

EditorGrid::EditorGrid(EditorQuadPool& pool, std::function<void(EditorCell&)> showCell)
    : cells(pool, {false, kGridDepth, std::move(showCell)}),
      overlay(pool, {false, kOverlayDepth,
                     [](EditorCell& cell) { EditorLook::ShowSquare(cell, EditorLook::kOutline); }})
{
}

void EditorGrid::BuildCells(int columns, int rows, float size)
{
    cells.Build(columns, rows, size);
}

void EditorGrid::BuildOverlay(int columns, int rows, float size)
{
    // Build replaces the overlay's records, which the remembered pointer points into.
    hovered = nullptr;
    overlay.Build(columns, rows, size);
}

void EditorGrid::SetSize(int columns, int rows)
{
    width = columns;
    height = rows;
}

void EditorGrid::SetShown(bool show)
{
    shown = show;
    if (!shown)
    {
        cells.Hide();
        overlay.Hide();
    }
}

void EditorGrid::Cull(const Vec3& eye)
{
    if (shown)
    {
        overlay.ShowAround(eye, kCullHalfWidth, kCullHalfHeight);
        cells.ShowAround(eye, kCullHalfWidth, kCullHalfHeight);
    }
}

void EditorGrid::ColourOverlay(EditorCell* cell, const Vec3& colour)
{
    // A square out of view holds no quad and is left alone.
    if (cell != nullptr && cell->object != nullptr)
    {
        cell->object->GetComponent<Mesh>()->SetColor(colour, 1.0f);
    }
}

EditorCell* EditorGrid::Hover(const Vec3& point)
{
    EditorCell* now = overlay.CellAt(point);
    if (now != hovered)
    {
        ColourOverlay(hovered, EditorLook::kOutline);
    }
    // Coloured every frame: a square that came back into view was given the outline colour.
    ColourOverlay(now, EditorLook::kHovered);
    hovered = now;
    return now;
}

void EditorGrid::Forget()
{
    hovered = nullptr;
    cells.Forget();
    overlay.Forget();
}
