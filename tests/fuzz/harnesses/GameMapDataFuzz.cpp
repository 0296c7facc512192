// A "MapData_N" file entered through the main game state, with the test level's one lantern as its
// level data; its layers name the shipped CSV files and the test levels'.
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzHarness.h"
#include <string>

namespace
{
int PlayMapData(const uint8_t* data, size_t size)
{
    Fuzz::FuzzGame& game = Fuzz::FuzzGame::Get();
    game.RebuildAfter(100);
    game.PlayNewLevel("Lantern 192 -576 0 32 64 0\n", std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(game_map_data, PlayMapData)
