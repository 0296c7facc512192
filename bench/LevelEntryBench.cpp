// Entering a play level for the first time from the menu level, to the end of its first frame: the main
// game state's restart (the menu level freed, the level's layers, grids, objects and images made) and one
// whole frame with glFinish, on a real GL context on a private Xvfb with the real art and data.
// A level is entered for the first time once per process: run one level per process, e.g.
//   LevelEntryBench --benchmark_filter='LevelEntry/3$'
// (tools/level_entry.sh runs each level three times and prints the medians). "main_cpu_ms" is the CPU
// time of the main thread over the same stretch, beside the wall time: the rest of the wall time went to
// waiting (the disk, the GL driver's threads) or to other processes on a busy machine.
#include "bench/WindowedBenchGame.h"
#include "engine/core/GameStateManager.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

using namespace KestrelEngine;

namespace
{
constexpr int kMenuFrames = 10;

double MainThreadCpuMs()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void LevelEntry(benchmark::State& state)
{
    static WindowedBenchGame game("entrybench");
    if (!game.error.empty())
    {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (int i = 0; i < kMenuFrames; ++i)
    {
        game.Frame();
    }
    double cpuMs = 0.0;
    for (auto _ : state)
    {
        const double cpuStart = MainThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        ZelGameLogic* logic = ZelGameLogic::GetInstance();
        logic->level = static_cast<int>(state.range(0));
        logic->player->spawnIndex = 0;
        GameStateManager::GetInstance()->RestartState();
        game.Frame();
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        cpuMs += MainThreadCpuMs() - cpuStart;
    }
    state.counters["main_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK(LevelEntry)->DenseRange(1, 5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
