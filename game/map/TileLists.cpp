/*
 * Fills the global set of solid codes and the tileset and tile-code dictionaries from two text
 * lists in the game's data folder. ReadTilesets reads records of id, image, columns and rows, and
 * JudgeTileset weighs each one against the size limits. AddTileset takes the accepted records: it
 * builds a Tilemap, finds its opaque cells from the image's pixels and adds one dictionary entry
 * per cell. A running cell count for the whole list, kept net of replaced sheets, enforces the
 * list limit.
 */
#include "game/map/TileLists.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/Logging.h"
#include "engine/core/TextSerializer.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "game/map/ZelMap.h"

using namespace KestrelEngine;

namespace
{
// Every sheet cell becomes a dictionary entry: larger sheets or lists are taken for broken data.
constexpr int kMaxSheetSide = 128;
constexpr int kMaxSheetCells = kMaxSheetSide * kMaxSheetSide;
// With at most 128 cells a side, one sheet has at most 16384 cells and the list at most 65536, so
// the products below fit in an int.
constexpr int kMaxListCells = 4 * kMaxSheetCells;

std::string ListPath(const char* name)
{
    return GamePath(GameKey::DataFolder) + name;
}

// A later record of an id replaces its sheet: the codes the new sheet no longer has go with the old one.
void DropReplacedCodes(int id, int columns, int rows)
{
    // Example: an id first recorded with 4 x 4 cells and later with 2 x 3 loses the codes of
    // columns 2 and 3 and of row 3; codes inside the new size are overwritten by AddTileset.
    const auto earlier = tilesets.find(id);
    if (earlier == tilesets.end())
    {
        return;
    }
    for (int i = 0; i < earlier->second->columns; ++i)
    {
        for (int j = 0; j < earlier->second->rows; ++j)
        {
            if (i >= columns || j >= rows)
            {
                tileDictionary.erase(TileCode(id, i, j));
            }
        }
    }
}

// Cells of the sheet an id has now (0 for a new id).
int CellsOf(int id)
{
    const auto found = tilesets.find(id);
    return found == tilesets.end() ? 0 : found->second->columns * found->second->rows;
}

void AddTileset(int id, const std::string& image, int columns, int rows)
{
    DropReplacedCodes(id, columns, rows);
    Factory* factory = Factory::GetInstance();
    Tilemap* tileset = factory->Create<Tilemap>();
    tileset->columns = columns;
    tileset->rows = rows;
    tileset->texturePath = GamePath(GameKey::TextureFolder) + image;
    tileset->sheet = factory->Create<Mesh>();
    tileset->sheet->SetTexture(tileset->texturePath, kGlLinear);
    // Opaque cells let a layer draw without blending (and spare the frame's clear).
    GraphicsEngine::GetInstance()->WithPixels(tileset->texturePath,
                                              [&](const unsigned char* rgba, int width, int height)
                                              { tileset->FindOpaqueCells(rgba, width, height); });
    // This replaces the map entry of any earlier sheet with this id.
    tilesets[id] = tileset;
    for (int i = 0; i < columns; ++i)
    {
        for (int j = 0; j < rows; ++j)
        {
            // The code names the column and then the row, while TileRef holds the row first.
            tileDictionary[TileCode(id, i, j)] = TileRef{j, i, id};
        }
    }
}

enum class Verdict
{
    Take,
    Skip,
    // The list is full: this record and the rest are ignored.
    Stop,
};

// Whether a complete record is used; why not, in words, when it is not.
Verdict JudgeTileset(int id, int columns, int rows, int listCells, std::string& why)
{
    const std::string name = "tileset " + std::to_string(id);
    if (columns < 1 || rows < 1 || columns > kMaxSheetSide || rows > kMaxSheetSide)
    {
        why = name + " has a sheet of " + std::to_string(columns) + " x " + std::to_string(rows) +
              " cells; 1 to " + std::to_string(kMaxSheetSide) + " a side are taken";
        return Verdict::Skip;
    }
    // A repeated id counts only its net change: at 65000 listed cells, an id of 100 cells recorded
    // again with 200 gives 65100 and is taken.
    if (listCells - CellsOf(id) + columns * rows > kMaxListCells)
    {
        why = name + " would take the list past " + std::to_string(kMaxListCells) +
              " cells; it and the rest are ignored";
        return Verdict::Stop;
    }
    return Verdict::Take;
}

} // namespace

void TileLists::ReadSolidCodes()
{
    TextSerializer file(ListPath("MapCollisionData.txt"));
    if (!file.IsOpen())
    {
        // A failed open is logged unless the file reports that it was refused; in both cases no
        // codes are read.
        if (!file.Refused())
        {
            LogError("Tile collision list \"" + file.Path() + "\" could not be opened");
        }
        return;
    }
    std::string code;
    while (file.ReadWord(code))
    {
        // Repeated codes collapse into one entry of the set.
        solidTileCodes.insert(code);
    }
}

void TileLists::ReadTilesets()
{
    TextSerializer file(ListPath("MapTilesetData.txt"));
    if (!file.IsOpen())
    {
        if (!file.Refused())
        {
            LogError("Tileset list \"" + file.Path() + "\" could not be opened");
        }
        return;
    }
    int listCells = 0;
    while (true)
    {
        int id = 0;
        std::string image;
        int columns = 0;
        int rows = 0;
        if (!file.ReadInt(id))
        {
            // Running out of input at the start of a record is the normal end of the list.
            if (!file.stream.eof())
            {
                LogError("Tileset list \"" + file.Path() + "\": a record does not start with a tileset id");
            }
            return;
        }
        // An incomplete record ends the reading, and the tilesets taken before it stay.
        if (!file.ReadWord(image) || !file.ReadInt(columns) || !file.ReadInt(rows))
        {
            LogError("Tileset list \"" + file.Path() + "\": the record of tileset " + std::to_string(id) +
                     " is incomplete");
            return;
        }
        std::string why;
        const Verdict verdict = JudgeTileset(id, columns, rows, listCells, why);
        if (verdict != Verdict::Take)
        {
            LogError("Tileset list \"" + file.Path() + "\": " + why);
            if (verdict == Verdict::Stop)
            {
                return;
            }
            // A skipped record leaves the count and the dictionaries untouched, and reading goes
            // on.
            continue;
        }
        // This is updated before AddTileset because CellsOf must still see the sheet that is being
        // replaced.
        listCells += columns * rows - CellsOf(id);
        AddTileset(id, image, columns, rows);
    }
}
