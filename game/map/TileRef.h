#pragma once

// Where a tile code's picture lies: a cell of one tileset sheet.
struct TileRef
{
    int row = 0;
    int column = 0;
    int tilesetId = 0;
};
