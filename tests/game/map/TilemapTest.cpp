#include "game/map/Tilemap.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// A 2 x 2 sheet of 4 x 4 texel cells, all opaque but the texel at (x, y) (counted from the top-left).
std::vector<unsigned char> SheetWithHole(int x, int y)
{
    std::vector<unsigned char> rgba(8 * 8 * 4, 255);
    rgba[(static_cast<size_t>(y) * 8 + x) * 4 + 3] = 0;
    return rgba;
}
} // namespace

// A cell is opaque when its texels and the one texel round it (what linear filtering reaches, wrapping
// as the texture repeats) are; row 0 is the bottom band.
TEST(TilemapTest, OpaqueCellsAllowForTheTexelLinearFilteringReaches)
{
    struct Case
    {
        int x, y;
        bool bottomLeft, bottomRight, topLeft, topRight;
    };
    const Case cases[] = {
        {2, 2, true, true, false, true},  // inside the top-left cell only
        {4, 1, true, true, false, false}, // the top-right cell's first column: the top-left one reaches it
        {7, 5, false, false, true, true}, // the bottom-right cell's last column: the bottom-left one reaches
                                          // it across the wrap
    };
    for (const Case& c : cases)
    {
        Tilemap sheet;
        sheet.columns = 2;
        sheet.rows = 2;
        const std::vector<unsigned char> rgba = SheetWithHole(c.x, c.y);
        sheet.FindOpaqueCells(rgba.data(), 8, 8);
        EXPECT_EQ(sheet.CellOpaque(0, 0), c.bottomLeft) << c.x << "," << c.y;
        EXPECT_EQ(sheet.CellOpaque(1, 0), c.bottomRight) << c.x << "," << c.y;
        EXPECT_EQ(sheet.CellOpaque(0, 1), c.topLeft) << c.x << "," << c.y;
        EXPECT_EQ(sheet.CellOpaque(1, 1), c.topRight) << c.x << "," << c.y;
    }
    Tilemap unknown;
    unknown.columns = 2;
    unknown.rows = 2;
    EXPECT_FALSE(unknown.CellOpaque(0, 0)) << "no pixels read: nothing is taken for opaque";
}
