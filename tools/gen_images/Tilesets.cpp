// Tilesets "Tilesheet_Default.png" (sandy shore, moss, teal stone), "Tilesheet_Cave.png" (basalt, glowing
// lichen, crystals) and "Tilesheet_Metal.png" (steel panels, hazard paint, coolant). The editor and the
// game treat a sheet as 32 x 32 cells; cells are 32 px, so a sheet is 1024 x 1024.
//
// A sheet is 4 x 4 blocks of the same 8 x 8 tile set (TileArt.h, reading order of the block image).
// Tile codes count rows from the bottom of the image, so code t_c_r with c, r < 8 is the bottom-left
// block, the plain one; within a block the image reads naturally (ground tops on top). Block columns
// vary the details (noise seeds); block rows, from the bottom: plain, overgrown, dimmed for background
// layers, and a cool night tint.
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/TileArt.h"

#include <string>

namespace GenImages
{
namespace
{
constexpr int blockTiles = 8;
constexpr int sheetBlocks = 4;
constexpr int sheetCells = blockTiles * sheetBlocks; // 32

struct BlockStyle
{
    float overgrowth;
    Rgba tint;
    float tintAmount;
    float shade;
};

const BlockStyle styles[sheetBlocks] = {
    {0.0f, {}, 0.0f, 1.0f},              // plain
    {0.55f, {}, 0.0f, 1.0f},             // overgrown
    {0.0f, Hex(0x0B1C2C), 0.35f, 0.6f},  // background layers
    {0.0f, Hex(0x2A4A8A), 0.22f, 0.85f}, // night
};

TileTheme ShoreTheme()
{
    return {TileKind::Shore,
            {Hex(0x4A3524), Hex(0x7A5A3A), Hex(0xA9845A), Hex(0xD7B885)},
            {Hex(0x3E6B2E), Hex(0x6E9A3C), Hex(0xA8C95A)},
            {Hex(0x2E3E48), Hex(0x4A5E66), Hex(0x6E8488), Hex(0x93A9A8)},
            {Hex(0x0E2F45), Hex(0x16506A), Hex(0x2A7F8E), Hex(0x7FD0C8)},
            {Hex(0xF2A65A), Hex(0xE86A5A), Hex(0xF4E3B0)},
            Hex(0x1A1410)};
}

TileTheme CaveTheme()
{
    return {TileKind::Cave,
            {Hex(0x1E1B2A), Hex(0x322E44), Hex(0x4A4560), Hex(0x6A6482)},
            {Hex(0x1F5F5C), Hex(0x2F9A8A), Hex(0x7FE0C8)},
            {Hex(0x171822), Hex(0x262838), Hex(0x3A3D52), Hex(0x55597A)},
            {Hex(0x081828), Hex(0x0E2E48), Hex(0x1B5A78), Hex(0x5FB8D8)},
            {Hex(0x7FE0F0), Hex(0xB07FE0), Hex(0xE0F8F8)},
            Hex(0x0C0A12)};
}

TileTheme MetalTheme()
{
    return {TileKind::Metal,
            {Hex(0x2A3038), Hex(0x46505A), Hex(0x66727C), Hex(0x9AA6AE)},
            {Hex(0x1E1E1E), Hex(0xE0B020), Hex(0xF4E08A)},
            {Hex(0x1E262E), Hex(0x303C46), Hex(0x46545E), Hex(0x6A7A84)},
            {Hex(0x0C2A24), Hex(0x145040), Hex(0x23806A), Hex(0x7FE0B8)},
            {Hex(0xF2A65A), Hex(0xE04A3A), Hex(0xC8F0FF)},
            Hex(0x101418)};
}

void MakeSheet(ImageWriter& out, const std::string& file, const TileTheme& theme, uint32_t sheetSeed)
{
    Canvas sheet(sheetCells * tilePixels, sheetCells * tilePixels);
    for (int blockRowFromBottom = 0; blockRowFromBottom < sheetBlocks; ++blockRowFromBottom)
    {
        const BlockStyle& style = styles[blockRowFromBottom];
        int blockTop = (sheetBlocks - 1 - blockRowFromBottom) * blockTiles;
        for (int blockColumn = 0; blockColumn < sheetBlocks; ++blockColumn)
        {
            uint32_t seed = sheetSeed + blockColumn * 101u + blockRowFromBottom * 7u;
            for (int i = 0; i < static_cast<int>(Tile::Count); ++i)
            {
                Canvas tile = DrawTile(static_cast<Tile>(i), theme, style.overgrowth, seed + i * 13u);
                if (style.tintAmount > 0 || style.shade != 1.0f)
                    tile.MapColours([&](Rgba c)
                                    { return Scaled(Mix(c, style.tint, style.tintAmount), style.shade); });
                int cellX = blockColumn * blockTiles + i % blockTiles;
                int cellY = blockTop + i / blockTiles;
                sheet.Copy(tile, cellX * tilePixels, cellY * tilePixels);
            }
        }
    }
    out.Save(sheet, std::string(gameTextures) + file, "32 x 32");
}
} // namespace

void MakeTilesets(ImageWriter& out)
{
    MakeSheet(out, "Tilesheet_Default.png", ShoreTheme(), 1000);
    MakeSheet(out, "Tilesheet_Cave.png", CaveTheme(), 2000);
    MakeSheet(out, "Tilesheet_Metal.png", MetalTheme(), 3000);
}
} // namespace GenImages
