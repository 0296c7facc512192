/*
 * Lists the tilesets named in the game's data file and shows one sheet at a time as a large quad,
 * cached per sheet name and covered by a grid of boxed cell quads from the pool. Choose goes
 * through ShowSheet, which builds the cells when a sheet's quad is first made. UpdateSelection
 * tints cells under the mouse and stores a pressed cell's column and row, then MarkChosenCell
 * gives the chosen one its filled look. sheetNames and sheetIds run in parallel, one entry per
 * accepted id, and sheetsById maps the same ids to names.
 */
#include "editor/EditorPalette.h"
#include "editor/EditorLook.h"
#include "editor/EditorQuadPool.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoundingBox.h"
#include <algorithm>

using namespace KestrelEngine;

namespace
{
constexpr float kPaletteSize = 608.0f;
constexpr float kPaletteCellDepth = 0.1f;
constexpr float kPaletteDepth = 0.5f;
} // namespace

void EditorPalette::LoadTilesetNames()
{
    // Loads only once: a filled list returns at once, and only Forget empties it.
    if (!sheetNames.empty())
    {
        return;
    }
    const std::string path = GamePath(GameKey::DataFolder) + "MapTilesetData.txt";
    TextSerializer file;
    if (!file.Open(path))
    {
        if (!file.Refused())
        {
            LogError("Tile-map editor: cannot open \"" + path + "\"; no tileset to paint with");
        }
        return;
    }
    int id = 0;
    std::string sheet;
    int columns = 0;
    int rows = 0;
    // Each record is an id, a sheet file name, a column count and a row count, and reading stops
    // at the first record that does not parse whole.
    while (file.ReadInt(id) && file.ReadWord(sheet) && file.ReadInt(columns) && file.ReadInt(rows))
    {
        // The first sheet under an id wins and later ones are logged and skipped, so the three
        // containers keep one entry per id.
        if (sheetsById.find(id) != sheetsById.end())
        {
            LogError("\"" + path + "\": tileset id " + std::to_string(id) + " listed twice; \"" + sheet +
                     "\" ignored");
            continue;
        }
        sheetsById.emplace(id, sheet);
        sheetNames.push_back(sheet);
        sheetIds.push_back(id);
    }
    if (sheetNames.empty())
    {
        LogError("\"" + path + "\" lists no tileset; no tileset to paint with");
    }
}

void EditorPalette::Reset()
{
    sheetColumns = 32;
    sheetRows = 32;
    selectedColumn = -1;
    selectedRow = -1;
}

void EditorPalette::Forget()
{
    for (auto& [key, cell] : cells)
    {
        pool.Keep(cell->object, true);
    }
    cells.clear();
    marked = nullptr;
    sheetNames.clear();
    sheetIds.clear();
    sheetsById.clear();
    quad = nullptr;
}

int EditorPalette::FindTileset(const std::string& sheet) const
{
    auto found = std::find(sheetNames.begin(), sheetNames.end(), sheet);
    return found == sheetNames.end() ? -1 : static_cast<int>(found - sheetNames.begin());
}

const std::string* EditorPalette::SheetOf(int tilesetId) const
{
    auto found = sheetsById.find(tilesetId);
    return found == sheetsById.end() ? nullptr : &found->second;
}

bool EditorPalette::ShowSheet(const std::string& sheet, bool shown)
{
    if (FindTileset(sheet) < 0)
    {
        return false;
    }
    // The previous sheet's quad is switched off before another takes its place.
    if (quad != nullptr)
    {
        quad->active = false;
    }
    auto stored = quads.find(sheet);
    if (stored != quads.end())
    {
        // A cached sheet reuses its quad and leaves the cells as they are.
        quad = stored->second;
        quad->active = shown;
        return true;
    }
    GameObject* made = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    Mesh* mesh = made->GetComponent<Mesh>();
    mesh->BuildQuad();
    mesh->SetTexture(GamePath(GameKey::TextureFolder) + sheet, kGlLinear);
    made->depthOffset = kPaletteDepth;
    made->SetScale(kPaletteSize, kPaletteSize, 1.0f);
    made->SetPosition(0.0f, 0.0f, -1.2f);
    made->RefreshTransform();
    made->active = shown;
    quad = made;
    quads[sheet] = made;
    // Runs after quad is set, because BuildCells sizes the cells from its scale; the new entity
    // then needs the depth sort.
    BuildCells(shown);
    EntityManager::GetInstance()->SortByDepth();
    return true;
}

void EditorPalette::BuildCells(bool shown)
{
    for (auto& [key, cell] : cells)
    {
        pool.Give(cell->object, true);
    }
    cells.clear();
    // The old records go, so the marked pointer would dangle.
    marked = nullptr;
    if (quad == nullptr || sheetColumns <= 0 || sheetRows <= 0)
    {
        return;
    }
    const Vec3& scale = quad->GetComponent<Transform>()->scale;
    // With the sizes Reset gives, each cell is 608 / 32 = 19 wide and high. The first centre is
    // then at x = 9.5 − 304 = −294.5, y = 294.5, so column 0 is leftmost and row 0 on top.
    const float d = scale.x / static_cast<float>(sheetColumns);
    const float e = scale.y / static_cast<float>(sheetRows);
    for (int j = 0; j < sheetColumns; ++j)
    {
        for (int i = 0; i < sheetRows; ++i)
        {
            auto cell = std::make_unique<EditorCell>();
            cell->column = j;
            cell->row = i;
            // Taken with a box, which UpdateSelection tests the mouse against.
            cell->object = pool.Take(true);
            EditorLook::PlaceQuad(*cell->object, d / 2.0f - sheetColumns * d / 2.0f + j * d,
                                  sheetRows * e / 2.0f - e / 2.0f - i * e, d, e, kPaletteCellDepth);
            EditorLook::ShowSquare(*cell, EditorLook::kWhite);
            cell->object->active = shown;
            cells[{j, i}] = std::move(cell);
        }
    }
}

void EditorPalette::Choose(int index, bool shown)
{
    // An index outside the list is ignored, and comboIndex and currentTilesetId change only when
    // the sheet could be shown.
    if (index < 0 || index >= static_cast<int>(sheetNames.size()))
    {
        return;
    }
    if (ShowSheet(sheetNames[static_cast<size_t>(index)], shown))
    {
        comboIndex = index;
        currentTilesetId = sheetIds[static_cast<size_t>(index)];
    }
}

void EditorPalette::SetShown(bool shown)
{
    for (auto& [key, cell] : cells)
    {
        cell->object->active = shown;
    }
    if (quad != nullptr)
    {
        quad->active = shown;
    }
}

void EditorPalette::UpdateSelection(const Vec3& point, bool pressed)
{
    for (auto& [key, cell] : cells)
    {
        Mesh* mesh = cell->object->GetComponent<Mesh>();
        if (BoundingBox::ContainsPoint(point, *cell->object->GetComponent<BoundingBox>()))
        {
            mesh->SetColor(EditorLook::kHovered, 1.0f);
            if (pressed)
            {
                Select(cell->column, cell->row);
            }
        }
        else
        {
            mesh->SetColor(EditorLook::kWhite, 1.0f);
        }
    }
    // Runs last, so the chosen cell's filled look overrides the white or hovered colour the loop
    // just gave it.
    MarkChosenCell();
}

void EditorPalette::MarkChosenCell()
{
    EditorCell* selected = SelectedCell();
    if (selected != marked)
    {
        // The previously chosen cell gets the plain square back, image included, since ShowFilled
        // swapped its image.
        if (marked != nullptr)
        {
            EditorLook::ShowSquare(*marked, EditorLook::kWhite);
        }
        marked = selected;
    }
    if (marked != nullptr)
    {
        EditorLook::ShowFilled(*marked, EditorLook::kSelected);
    }
}

void EditorPalette::Select(int column, int row)
{
    // Only the indices change; the look follows at the next MarkChosenCell.
    selectedColumn = column;
    selectedRow = row;
}

EditorCell* EditorPalette::Cell(int column, int row) const
{
    auto found = cells.find({column, row});
    return found == cells.end() ? nullptr : found->second.get();
}
