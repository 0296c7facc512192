// An archetype file with the game's components, placed twice in a level of the main game state (a
// vent finds its partner, a switch its door) and played.
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
int PlayArchetype(const uint8_t* data, size_t size)
{
    Fuzz::FuzzGame& game = Fuzz::FuzzGame::Get();
    game.RebuildAfter(200);
    Fuzz::Sandbox::Get().Write("Objects/Fuzzed.txt", data, size);
    game.PlayNewLevel("Fuzzed 320 -576 0 64 64 0\nFuzzed 448 -576 0 64 128 0\n");
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(game_archetypes, PlayArchetype)
