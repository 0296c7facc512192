// One whole frame of each shipped play level (1 to 5) in the main game state, on a real GL context on a
// private Xvfb (Mesa): the engine's frame with its fixed update, update, interaction pass and draw, then
// glFinish so the time includes the rasteriser. The player stands at the level's spawn point, the
// camera on it; the heaviest level is the one to watch. Same set-up as LevelFrameBench: a temp Resources
// tree with the real art, sounds, shaders and data at 50 FPS, and a clock moving 20 ms per frame.
#include "bench/WindowedBenchGame.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include <benchmark/benchmark.h>
#include <chrono>

using namespace KestrelEngine;

namespace
{
WindowedBenchGame& TheGame()
{
    static WindowedBenchGame game("shippedbench");
    return game;
}

void BM_ShippedLevelFrame(benchmark::State& state)
{
    WindowedBenchGame& game = TheGame();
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
