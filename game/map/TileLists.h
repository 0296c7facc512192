#pragma once

// Reads the tile dictionaries (ZelMap.h) from the game's data folder: the solid codes of
// "MapCollisionData.txt" and the sheets of "MapTilesetData.txt", each sheet cell becoming a dictionary
// entry. Broken records are logged by file and skipped; lists past the size limits stop there.
class TileLists
{
public:
    static void ReadSolidCodes();
    static void ReadTilesets();
};
