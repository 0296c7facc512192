#pragma once
#include "editor/EditorCell.h"
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KestrelEngine
{
class GameObject;
struct Vec3;
} // namespace KestrelEngine
class EditorQuadPool;

// The tilesets the editor paints with and the palette that shows one of them: a screen-space quad per
// sheet shown so far, a clickable square over each sheet cell, the chosen cell and the painting id.
class EditorPalette
{
public:
    explicit EditorPalette(EditorQuadPool& pool) : pool(pool) {}

    // Reads "MapTilesetData.txt" once; a later call keeps the first list.
    void LoadTilesetNames();
    // Back to the start: no tilesets, no sheet shown, sheets of 32 x 32, nothing chosen.
    void Reset();
    // Unload: the lists go, the square quads are kept by the pool untouched.
    void Forget();

    // Shows a listed sheet (its quad active when shown); false (nothing changes) for a name not listed.
    bool ShowSheet(const std::string& sheet, bool shown);
    void BuildCells(bool shown);
    // List entry index: shows that sheet and paints with its id; nothing for an index outside the list.
    void Choose(int index, bool shown);
    // The sheet quad and its squares active or not.
    void SetShown(bool shown);
    // Colours the square under point as hovered, the chosen one red; pressed over a square chooses it.
    void UpdateSelection(const KestrelEngine::Vec3& point, bool pressed);
    void Select(int column, int row);
    // -1 when not listed.
    int FindTileset(const std::string& sheet) const;
    // Null for an id not listed.
    const std::string* SheetOf(int tilesetId) const;

    EditorCell* Cell(int column, int row) const;
    EditorCell* SelectedCell() const { return Cell(selectedColumn, selectedRow); }
    int SelectedColumn() const { return selectedColumn; }
    int SelectedRow() const { return selectedRow; }
    int SheetColumns() const { return sheetColumns; }
    int SheetRows() const { return sheetRows; }
    int CurrentTilesetId() const { return currentTilesetId; }
    int ComboIndex() const { return comboIndex; }
    // Names in file order, for the combo.
    const std::vector<std::string>& SheetNames() const { return sheetNames; }
    const std::map<int, std::string>& SheetsById() const { return sheetsById; }
    // The sheet quad shown now (null before the first) and every one made so far, by sheet name.
    KestrelEngine::GameObject* Quad() const { return quad; }
    const std::map<std::string, KestrelEngine::GameObject*>& Quads() const { return quads; }

private:
    using CellKey = std::pair<int, int>; // (column, row)

    // The chosen square filled red; the one chosen before back to an outline.
    void MarkChosenCell();

    EditorQuadPool& pool;
    int sheetColumns = 32;
    int sheetRows = 32;
    int selectedColumn = -1;
    int selectedRow = -1;
    std::map<int, std::string> sheetsById;
    std::vector<std::string> sheetNames;
    std::vector<int> sheetIds;
    int currentTilesetId = 1;
    int comboIndex = 0;
    KestrelEngine::GameObject* quad = nullptr;
    std::map<std::string, KestrelEngine::GameObject*> quads;
    std::map<CellKey, std::unique_ptr<EditorCell>> cells;
    // The square showing the chosen look now.
    EditorCell* marked = nullptr;
};
