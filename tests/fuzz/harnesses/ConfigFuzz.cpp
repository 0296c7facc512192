// "config.json" read by the engine's start-up.
#include "engine/core/GameEngine.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
int LoadConfig(const uint8_t* data, size_t size)
{
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Data/config.json", data, size);
    KestrelEngine::GameEngine* engine = KestrelEngine::GameEngine::GetInstance();
    // MaxStepsPerFrame then works from whatever LoadConfig took out of the fuzzed file.
    engine->LoadConfig();
    engine->MaxStepsPerFrame();
    // Drops the engine built on the fuzzed configuration and rewrites the start files, so the next
    // FreshEngine reads the sandbox's own config.json.
    Fuzz::DestroyEngine();
    Fuzz::Sandbox::Get().WriteStartFiles();
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(config, LoadConfig)
