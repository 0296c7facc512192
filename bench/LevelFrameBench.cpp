// One whole frame of the test level (the level runner's fixture: floor, ledge, walls and a pit) in the main
// game state, on a real GL context on a private Xvfb: the engine's frame with its fixed update, update and
// draw, then glFinish so the time includes the rasteriser. The game runs from a temp Resources tree (the
// real art, sounds and shaders, the real data plus the test level, 50 FPS) and a clock that moves 20 ms
// per frame, so every frame runs exactly one fixed step. "Idle" has the Solid standing on the floor;
// "Walking" has it walking to and fro along the floor, the camera following.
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
constexpr int kTestLevel = 9;
constexpr uint32_t kFrameMs = 20;
constexpr int kSettleFrames = 30;

// "<tmp>/Resources" with the real art, sounds, shaders and archetypes linked in, the real data copied
// with the test level added and a 50 FPS configuration; the programs run from "<tmp>/run".
fs::path MakeResources()
{
    const fs::path real = fs::canonical("/proc/self/exe").parent_path().parent_path() / "Resources";
    const fs::path root = fs::temp_directory_path() / ("tidewell-levelbench-" + std::to_string(getpid()));
    const fs::path resources = root / "Resources";
    fs::create_directories(resources);
    fs::create_directories(root / "run");
    for (const char* linked : {"Textures", "Sounds", "Shaders", "Objects"})
    {
        fs::create_directory_symlink(real / linked, resources / linked);
    }
    fs::create_directories(resources / "CrashReports");
    fs::copy(real / "Data", resources / "Data", fs::copy_options::recursive);
    fs::copy(fs::path(TIDEWELL_SOURCE_DIR) / "tests" / "game" / "states" / "levels",
             resources / "Data" / "Game", fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    std::ofstream(resources / "Data" / "config.json", std::ios::trunc)
        << R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":50,"Fullscreen":false}}])";
    fs::current_path(root / "run");
    return root;
}

// The engine with its window, in the main game state on the test level.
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
        ZelGameLogic* game = ZelGameLogic::GetInstance();
        GameStateManager::GetInstance()->ChangeState(game);
        game->level = kTestLevel;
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

// walkFrames > 0: the Solid walks right that many frames, then left as many, and so on.
void Frames(benchmark::State& state, int walkFrames)
{
    Game& game = TheGame();
    if (!game.error.empty())
    {
        state.SkipWithError(game.error.c_str());
        return;
    }
    int frame = 0;
    for (auto _ : state)
    {
        if (walkFrames > 0)
        {
            const bool right = (frame / walkFrames) % 2 == 0;
            Platform::SetKeyDown(Platform::Vk::Right, right);
            Platform::SetKeyDown(Platform::Vk::Left, !right);
        }
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        ++frame;
    }
    Platform::SetKeyDown(Platform::Vk::Right, false);
    Platform::SetKeyDown(Platform::Vk::Left, false);
    state.counters["entities"] = static_cast<double>(EntityManager::GetInstance()->Entities().size());
    state.counters["steps"] = GameEngine::GetInstance()->stepsDue;
}

void BM_LevelFrameIdle(benchmark::State& state)
{
    Frames(state, 0);
}
void BM_LevelFrameWalking(benchmark::State& state)
{
    Frames(state, 60);
}
} // namespace

BENCHMARK(BM_LevelFrameIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_LevelFrameWalking)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

BENCHMARK_MAIN();
