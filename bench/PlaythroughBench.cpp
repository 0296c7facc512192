// The recorded play-throughs of levels 1 to 5 replayed headless, each in a fresh child process as its
// test runs it: the whole replay of a level is one iteration (loading, keys, frames, dialogue, exit), at
// 50 FPS with a clock that moves 20 ms per frame, so its time is the cost of simulating the level.
// The game runs from a temp Resources tree (the real art, sounds and data), with no window: drawing is
// skipped as in the headless tests.
#include "bench/BenchGame.h"
#include "bench/BenchRun.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/levels/Playthrough.h"
#include "game/states/ZelGameLogic.h"
#include "platform/Random.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace KestrelEngine;
namespace fs = std::filesystem;

namespace
{
constexpr int kMarginFrames = 250;
constexpr unsigned kSeed = 12345;

// The game with no window, from the source tree's Resources; it counts its frames.
struct Game : BenchGame
{
    Game() : BenchGame(fs::path(TIDEWELL_SOURCE_DIR) / "Resources", "playbench")
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        GameEngine::GetInstance();
        InitTransformStatics();
        LoadGameDataPaths();
        ImguiManager::GetInstance()->CreateGuiContext();
        Platform::SeedRandom(kSeed);
        haltPhysics = false;
        GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    }

    void Frame()
    {
        ++frames;
        Step();
    }

    long frames = 0;
};

struct Result
{
    double seconds = 0.0;
    int frames = 0;
    bool passed = false;
};

// The replay in a child process: every play-through starts from a fresh game, as its test does.
Result ReplayInChild(const Playthrough::Script& script)
{
    int fds[2];
    Result result;
    if (pipe(fds) != 0)
    {
        return result;
    }
    const pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        Game game;
        const auto start = std::chrono::steady_clock::now();
        const Playthrough::Outcome outcome = Playthrough::Replay(
            script, [&game] { game.Frame(); }, kMarginFrames);
        Result measured;
        measured.seconds = Seconds(std::chrono::steady_clock::now() - start);
        measured.frames = outcome.frame + 1;
        measured.passed = outcome.finished && !outcome.died;
        if (!measured.passed)
        {
            std::fprintf(stderr, "%s\n", outcome.Describe().c_str());
        }
        const ssize_t written = write(fds[1], &measured, sizeof measured);
        std::error_code ignored;
        fs::remove_all(game.root, ignored); // _exit runs no destructor
        _exit(written == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
    }
    close(fds[1]);
    if (child > 0 && read(fds[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result))
    {
        result = Result{};
    }
    close(fds[0]);
    if (child > 0)
    {
        waitpid(child, nullptr, 0);
    }
    return result;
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
    Result result;
    for (auto _ : state)
    {
        result = ReplayInChild(script);
        state.SetIterationTime(result.seconds);
    }
    if (!result.passed)
    {
        state.SkipWithError("the play-through did not finish (see above)");
        return;
    }
    state.counters["frames"] = result.frames;
    state.counters["ms_per_frame"] = 1000.0 * result.seconds / result.frames;
}
} // namespace

BENCHMARK(BM_Playthrough)
    ->DenseRange(1, 5)
    ->Apply(BenchRun::Iterations<3>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
