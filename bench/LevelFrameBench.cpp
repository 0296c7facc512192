// One whole frame of the test level (the level runner's fixture: floor, ledge, walls and a pit) in the main
// game state, on a real GL context on a private Xvfb: the engine's frame with its fixed update, update and
// draw, then glFinish so the time includes the rasteriser. The game runs from a temp Resources tree (the
// real art, sounds and shaders, the real data plus the test level, 50 FPS) and a clock that moves 20 ms
// per frame, so every frame runs exactly one fixed step. "Idle" has the Solid standing on the floor;
// "Walking" has it walking to and fro along the floor, the camera following.
#include "bench/BenchRun.h"
#include "bench/WindowedBenchGame.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

using namespace KestrelEngine;
namespace fs = std::filesystem;

namespace
{
constexpr int kTestLevel = 9;

// The game on the test level, entered once: the walk goes on from where the idle run left it.
WindowedBenchGame& TheGame()
{
    static WindowedBenchGame game("levelbench",
                                  fs::path(TIDEWELL_SOURCE_DIR) / "tests" / "game" / "states" / "levels");
    static bool entered = false;
    if (!entered && game.error.empty())
    {
        game.Enter(kTestLevel);
        entered = true;
    }
    return game;
}

// walkFrames > 0: the Solid walks right that many frames, then left as many, and so on.
void Frames(benchmark::State& state, int walkFrames)
{
    WindowedBenchGame& game = TheGame();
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

BENCHMARK(BM_LevelFrameIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(BenchRun::MinTime<3>);
BENCHMARK(BM_LevelFrameWalking)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(BenchRun::MinTime<3>);
