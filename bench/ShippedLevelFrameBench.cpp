// One whole frame of each shipped play level (1 to 5) in the main game state, on a real GL context on a
// private Xvfb (Mesa): the engine's frame with its fixed update, update, interaction pass and draw, then
// glFinish so the time includes the rasteriser. The player stands at the level's spawn point, the
// camera on it; the heaviest level is the one to watch. Same set-up as LevelFrameBench: a temp Resources
// tree with the real art, sounds, shaders and data at 50 FPS, and a clock moving 20 ms per frame.
#include "bench/PrivateXvfb.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/Transform.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "platform/Clock.h"
#include "platform/GlContext.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace KestrelEngine;
namespace fs = std::filesystem;

namespace
{
constexpr uint32_t kFrameMs = 20;
constexpr int kSettleFrames = 30;

// "<tmp>/Resources" with the real art, sounds, shaders and archetypes linked in, the real data copied
// with the test level added and a 50 FPS configuration; the programs run from "<tmp>/run".
fs::path MakeResources()
{
    const fs::path real = fs::canonical("/proc/self/exe").parent_path().parent_path() / "Resources";
    const fs::path root = fs::temp_directory_path() / ("tidewell-shippedbench-" + std::to_string(getpid()));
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

// The engine with its window, in the main game state.
struct Game
{
    Game()
    {
        if (!xvfb.running)
        {
            error = "Xvfb did not start";
            return;
        }
        root = MakeResources();
        Platform::SetClockSource([this] { return now; });
        GameEngine* engine = GameEngine::GetInstance();
        InitTransformStatics();
        if (!window.Create("Tidewell", "VHARBOR", engine->width, engine->height))
        {
            error = window.LastError();
            return;
        }
        window.Show();
        engine->window = &window;
        engine->context = &context;
        engine->Init();
        if (engine->graphicsFailed)
        {
            error = "no OpenGL";
            return;
        }
        GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    }

    // Enters a level and lets the entrance (level 1's spawner, the camera) settle.
    void Enter(int level)
    {
        ZelGameLogic* game = ZelGameLogic::GetInstance();
        game->level = level;
        game->player->spawnIndex = 0;
        GameStateManager::GetInstance()->RestartState();
        for (int i = 0; i < kSettleFrames; ++i)
        {
            Frame();
        }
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
        GameEngine::GetInstance()->RunFrame();
        glFinish();
    }

    PrivateXvfb xvfb;
    Platform::Window window;
    Platform::GlContext context;
    fs::path root;
    uint32_t now = 1000;
    std::string error;
};

Game& TheGame()
{
    static Game game;
    return game;
}

double Seconds(const std::chrono::steady_clock::duration& d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_ShippedLevelFrame(benchmark::State& state)
{
    Game& game = TheGame();
    if (!game.error.empty())
    {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.Enter(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    }
    state.counters["entities"] = static_cast<double>(EntityManager::GetInstance()->Entities().size());
    state.counters["steps"] = GameEngine::GetInstance()->stepsDue;
}
} // namespace

BENCHMARK(BM_ShippedLevelFrame)
    ->DenseRange(1, 5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

BENCHMARK_MAIN();
