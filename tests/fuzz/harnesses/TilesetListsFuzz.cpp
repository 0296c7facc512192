// "MapTilesetData.txt" and "MapCollisionData.txt", both given the input, read by the game's tile
// dictionaries and by the editor's tileset list.
#include "editor/EditorPalette.h"
#include "editor/EditorQuadPool.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"
#include "game/map/ZelMap.h"

namespace
{
int ReadTilesetLists(const uint8_t* data, size_t size)
{
    const Fuzz::Sandbox& sandbox = Fuzz::Sandbox::Get();
    Fuzz::FreshEngine();
    sandbox.Write("Data/Game/MapTilesetData.txt", data, size);
    sandbox.Write("Data/Game/MapCollisionData.txt", data, size);
    ZelMap::LoadTileData();
    ZelMap::FindTile("1_0_0");
    ZelMap::FindTile(TileCode(3, 31, 31));
    EditorQuadPool pool;
    EditorPalette palette(pool);
    palette.LoadTilesetNames();
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(tileset_lists, ReadTilesetLists)
