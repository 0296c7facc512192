// A "LevelData_N" file entered through the main game state, on the test level's layers.
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzHarness.h"
#include <string>

namespace
{
int PlayLevelData(const uint8_t* data, size_t size)
{
    Fuzz::FuzzGame& game = Fuzz::FuzzGame::Get();
    game.RebuildAfter(200);
    game.PlayNewLevel(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(level_data, PlayLevelData)
