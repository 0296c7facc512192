// A behaviour tree file given to all three enemy kinds (patrol, sentry, range), which are placed in a
// level of the main game state and run their trees for a few frames.
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
int PlayBehaviourTree(const uint8_t* data, size_t size)
{
    Fuzz::FuzzGame& game = Fuzz::FuzzGame::Get();
    game.RebuildAfter(200);
    const Fuzz::Sandbox& sandbox = Fuzz::Sandbox::Get();
    for (const char* tree : {"PatrolEnemy", "SentryEnemy", "RangeEnemy"})
    {
        sandbox.Write(std::string("Objects/Zel/") + tree + ".txt", data, size);
    }
    game.PlayNewLevel("ShieldPatrol 320 -576 0 60 130 0\nShieldSentry 448 -576 0 60 130 0\n"
                      "Level4Shooter 576 -576 0 60 130 0\n");
    sandbox.CopyShipped("Objects/Zel");
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(behaviour_tree, PlayBehaviourTree)
