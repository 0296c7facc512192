// "datapath_engine.txt" and "datapath_game.txt", both given the input.
#include "engine/core/DataPaths.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
int LoadDataPaths(const uint8_t* data, size_t size)
{
    using namespace KestrelEngine;
    const Fuzz::Sandbox& sandbox = Fuzz::Sandbox::Get();
    // Reading the path files needs no engine; destroying first clears the data-path tables, so the
    // loads fill empty ones.
    Fuzz::DestroyEngine();
    sandbox.Write("Data/datapath_engine.txt", data, size);
    sandbox.Write("Data/datapath_game.txt", data, size);
    LoadEngineDataPaths();
    LoadGameDataPaths();
    // One lookup in each table after it was filled from the fuzzed bytes.
    EnginePath(EngineKey::CrashDumpFolder);
    GamePath(GameKey::SoundFolder);
    // Clears the fuzzed tables and restores both path files for later FreshEngine calls.
    Fuzz::DestroyEngine();
    sandbox.WriteStartFiles();
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(data_paths, LoadDataPaths)
