#pragma once
#include "editor/AttributesWindow.h"
#include "editor/EditorCell.h"
#include "editor/EditorGrid.h"
#include "editor/EditorLimits.h"
#include "editor/EditorPalette.h"
#include "editor/EditorQuadPool.h"
#include "editor/FileDialog.h"
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vec3.h"
#include <memory>
#include <optional>
#include <string>

// The tile-map editor state: a grid of cells painted with the mouse from a palette that shows one
// tileset sheet, named points, a movable view, and an "Attributes" window with the grid size, the
// sheet and the CSV save and load buttons.
class MapEditor : public KestrelEngine::GameState, public KestrelEngine::Singleton<MapEditor>
{
public:
    static constexpr float kCellSize = EditorLimits::kCellSize;
    static constexpr int kMaxGridSide = EditorLimits::kMaxGridSide;
    static constexpr int kMaxGridCells = EditorLimits::kMaxGridCells;

    MapEditor();
    void Load() override;
    void Unload() override;
    void Init() override;
    void Free() override;
    void Update() override;
    void Draw() override {}
    void DrawUI() override {}

    void LoadTilesetNames();
    void BuildCellGrid(int width, int height, float size);
    void BuildOverlayGrid(int width, int height, float size);
    // Both grids, the view rule and the depth sort.
    void RebuildGrid(int width, int height, float size);
    // Shows a listed sheet as the palette; false (nothing changes) for a name that is not listed.
    bool ShowTileset(const std::string& name);
    void BuildPaletteCells();
    // Nothing without a palette.
    void TogglePalette();
    void UpdatePaletteSelection(const KestrelEngine::Vec3& mouse);
    void CullGrid();
    void PaintCell(int column, int row);
    void MarkSpawn(int column, int row);
    void EraseCell(int column, int row);
    // The "Sprite Sheet" combo's choice k: shows that sheet and paints with its id.
    void ChooseTileset(int index);
    // The "Update" button: the typed size, clamped, becomes the grid.
    void ApplyTypedGridSize();

    // Writes the grid as built (not a size typed since). False when nothing was written; the old
    // file is then as it was.
    bool SaveToCsv(const std::string& path);
    // False when the file was refused or unreadable; the grid is then as it was.
    bool LoadFromCsv(const std::string& path);
    // The two buttons: ask for a path, then save or load once one is chosen.
    void RequestSave();
    void RequestLoad();
    void SetFileDialog(std::unique_ptr<FileDialog> dialog);
    FileDialog* Dialog() const { return attributes.Dialog(); }

    // "p0" for a named point, "0" for nothing, else "3_1_0".
    static std::string CellText(const EditorCell& cell);
    // Width and height to 1..kMaxGridSide, then the height lowered until the grid has at most
    // kMaxGridCells cells.
    static void ClampGridSize(int& width, int& height);

    // Records of the grid; a cell away from the camera holds no quad (object is null).
    EditorCell* GridCell(int column, int row) { return grid.Cell(column, row); }
    EditorCell* OverlayCell(int column, int row) { return grid.Overlay(column, row); }
    EditorCell* PaletteCell(int column, int row) const { return palette.Cell(column, row); }

    // Size of the grid as built.
    int GridWidth() const { return grid.Width(); }
    int GridHeight() const { return grid.Height(); }
    // The palette is shown instead of the grid.
    bool PaletteView() const { return paletteView; }
    const EditorGrid& Grid() const { return grid; }
    EditorPalette& Palette() { return palette; }
    const EditorPalette& Palette() const { return palette; }
    AttributesWindow& Attributes() { return attributes; }

private:
    // Texture and sheet cell from the record.
    void ShowCell(EditorCell& cell);
    // Grid visible exactly when the palette is not.
    void ApplyViewVisibility();
    void HoverGrid(const KestrelEngine::Vec3& mouse);
    // Paints (or erases) every cell between the brush's last point and mouse; the mouse is sampled
    // once a frame, so a quick drag jumps several cells between two frames.
    void StrokeBrush(const KestrelEngine::Vec3& mouse, EditorCell* hovered, bool erase);
    void LiftBrush();
    // Esc, F3, Space and S; false once the state has been left.
    bool HandleKeys();
    void PanView();

    EditorQuadPool quads;
    EditorGrid grid{quads, [this](EditorCell& cell) { ShowCell(cell); }};
    EditorPalette palette{quads};
    AttributesWindow attributes;
    KestrelEngine::Vec3 savedCamera;
    bool paletteView = false;
    // Mouse position minus camera position when the right button went down.
    KestrelEngine::Vec3 panAnchor;
    // Where the painting and the erasing brush were in the last frame; empty while each is lifted.
    std::optional<KestrelEngine::Vec3> paintFrom;
    std::optional<KestrelEngine::Vec3> eraseFrom;
};
