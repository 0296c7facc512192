#pragma once
#include "editor/EditorCell.h"
#include "editor/FileDialog.h"
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vec3.h"
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KestrelEngine
{
class GameObject;
}

// The tile-map editor state: a grid of cells painted with the mouse from a palette that shows one
// tileset sheet, named points, a movable view, and an "Attributes" window with the grid size, the
// sheet and the CSV save and load buttons.
class MapEditor : public KestrelEngine::GameState, public KestrelEngine::Singleton<MapEditor>
{
public:
    using CellKey = std::pair<int, int>; // (column, row)
    using CellTable = std::map<CellKey, std::unique_ptr<EditorCell>>;

    static constexpr float kCellSize = 35.0f;
    // Bigger grids take more entities than the editor can keep in memory.
    static constexpr int kMaxGridSide = 500;
    static constexpr int kMaxGridCells = 40000;
    // Half the area around the camera whose grid quads stay active.
    static constexpr float kCullHalfWidth = 650.0f;
    static constexpr float kCullHalfHeight = 400.0f;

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
    FileDialog* Dialog() const { return fileDialog.get(); }

    // "p0" for a named point, "0" for nothing, else "3_1_0".
    static std::string CellText(const EditorCell& cell);
    // Width and height to 1..kMaxGridSide, then the height lowered until the grid has at most
    // kMaxGridCells cells.
    static void ClampGridSize(int& width, int& height);

    EditorCell* GridCell(int column, int row) const;
    EditorCell* OverlayCell(int column, int row) const;
    EditorCell* PaletteCell(int column, int row) const;

    // Size of the grid as built.
    int gridWidth = 30;
    int gridHeight = 15;
    // What the "Grid Width" and "Grid Height" fields hold (used by "Update").
    int typedWidth = 30;
    int typedHeight = 15;
    KestrelEngine::Vec3 savedCamera;
    bool paletteView = false;
    bool showAttributes = false;
    int selectedColumn = -1;
    int selectedRow = -1;
    int sheetColumns = 32;
    int sheetRows = 32;
    CellTable overlayCells;
    CellTable gridCells;
    CellTable paletteCells;
    std::map<int, std::string> tilesetNames;
    int currentTilesetId = 1;
    // File order, for the combo: names and their ids.
    std::vector<std::string> tilesetNameList;
    std::vector<int> tilesetIdList;
    int comboIndex = 0;
    KestrelEngine::GameObject* palette = nullptr;
    std::map<std::string, KestrelEngine::GameObject*> palettes;
    KestrelEngine::Vec3 panAnchor;
    bool mouseOverWindow = false;
    // Last save or load result, shown in the "Attributes" window.
    std::string statusMessage;

private:
    // Quads of replaced cells wait here to be used again instead of making new entities.
    KestrelEngine::GameObject* TakeQuad(bool withBox);
    void ReleaseQuads(CellTable& cells, bool withBox);
    EditorCell* MakeCell(CellTable& cells, int column, int row, bool withBox);
    void PlaceQuad(EditorCell& cell, float x, float y, float width, float height, float depthOffset);
    // Texture and sheet cell from the record.
    void ShowCell(EditorCell& cell);
    // Grid visible exactly when the palette is not.
    void ApplyViewVisibility();
    void HoverGrid(const KestrelEngine::Vec3& mouse);
    void ShowAttributesWindow();
    int FindTilesetIndex(const std::string& name) const;

    std::vector<KestrelEngine::GameObject*> spareQuads;
    std::vector<KestrelEngine::GameObject*> spareBoxQuads;
    std::unique_ptr<FileDialog> fileDialog;
};
