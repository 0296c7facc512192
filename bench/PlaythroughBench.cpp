// The recorded play-throughs of levels 1 to 5 replayed headless, one after the other in one run as a
// player meets them: the whole replay of each level is one iteration (keys, frames, dialogue, exit),
// at 50 FPS with a clock that moves 20 ms per frame, so its time is the cost of simulating the level.
// The game runs from a temp Resources tree (the real art, sounds and data), with no window: drawing is
// skipped as in the headless tests.
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/Transform.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/levels/Playthrough.h"
#include "game/states/ZelGameLogic.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace KestrelEngine;
namespace fs = std::filesystem;

namespace
{
constexpr uint32_t kFrameMs = 20;
constexpr int kMarginFrames = 250;
constexpr int kSettleLimit = 2000;
constexpr unsigned kSeed = 12345;

fs::path MakeResources()
{
    const fs::path real = fs::path(TIDEWELL_SOURCE_DIR) / "Resources";
    const fs::path root = fs::temp_directory_path() / ("tidewell-playbench-" + std::to_string(getpid()));
    const fs::path resources = root / "Resources";
    fs::create_directories(resources);
    fs::create_directories(root / "run");
    for (const char* linked : {"Textures", "Sounds", "Shaders", "Objects"})
    {
        fs::create_directory_symlink(real / linked, resources / linked);
    }
    fs::create_directories(resources / "CrashReports");
    fs::copy(real / "Data", resources / "Data", fs::copy_options::recursive);
    std::ofstream(resources / "Data" / "config.json", std::ios::trunc)
        << R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":50,"Fullscreen":false}}])";
    fs::current_path(root / "run");
    return root;
}

struct Game
{
    Game()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        root = MakeResources();
        Platform::SetClockSource([this] { return now; });
        GameEngine::GetInstance();
        InitTransformStatics();
        LoadGameDataPaths();
        ImguiManager::GetInstance()->CreateGuiContext();
        Platform::SeedRandom(kSeed);
        haltPhysics = false;
        GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    }
    ~Game()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Frame()
    {
        now += kFrameMs;
        ++frames;
        GameEngine::GetInstance()->RunFrame();
    }
    // Lets the fade a finished replay started run out (the cut scene takes over after level 1).
    void Settle()
    {
        for (int i = 0; i < kSettleLimit && FadeSystem::GetInstance()->mode != FadeSystem::kIdle; ++i)
        {
            Frame();
        }
    }

    fs::path root;
    uint32_t now = 1000;
    long frames = 0;
};

Game& TheGame()
{
    static Game game;
    return game;
}

void BM_Playthrough(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const Playthrough::Script script =
        Playthrough::Load(fs::path(TIDEWELL_SOURCE_DIR) / "tests" / "game" / "levels" / "playthroughs" /
                          ("level" + std::to_string(level) + ".txt"));
    if (!script.error.empty())
    {
        state.SkipWithError(script.error.c_str());
        return;
    }
    Game& game = TheGame();
    Playthrough::Outcome outcome;
    for (auto _ : state)
    {
        outcome = Playthrough::Replay(
            script, [&game] { game.Frame(); }, kMarginFrames);
    }
    game.Settle();
    if (!outcome.finished || outcome.died)
    {
        state.SkipWithError(outcome.Describe().c_str());
        return;
    }
    state.counters["frames"] = outcome.frame + 1;
    state.counters["game_seconds"] = (outcome.frame + 1) * kFrameMs / 1000.0;
}
} // namespace

// One iteration each: a replay changes the level it plays (crates moved, the level-2 wake-up done).
BENCHMARK(BM_Playthrough)->DenseRange(1, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
