// One whole frame of each shipped level (0, the menu level, to 5) in the main game state, on a real GL
// context on a private Xvfb (Mesa): the engine's frame with its fixed update, update, interaction pass and
// draw, then glFinish so the time includes the rasteriser. The player stands at the level's spawn point,
// the camera on it; the heaviest level is the one to watch. Same set-up as LevelFrameBench: a temp
// Resources tree with the real art, sounds, shaders and data at 50 FPS, and a clock moving 20 ms per frame.
// Every frame is drawn (still frames are not skipped here). The second argument picks the draw: 1 the
// quad batch, 0 one call per quad (the reference mode). Counters per frame: draw calls, uniform uploads,
// vertex-array binds, quads, and "overdraw" (fragments written over pixels on screen). With the batch,
// "bare_ms" is a bare GL replay of the same frame's quads (one buffer, a call per run) and "ratio" the
// whole frame over it.
#include "bench/BareQuadLoop.h"
#include "bench/BenchRun.h"
#include "bench/WindowedBenchGame.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/graphics/GraphicsEngine.h"
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace KestrelEngine;

namespace
{
WindowedBenchGame& TheGame()
{
    static WindowedBenchGame game("shippedbench");
    return game;
}

// Fragments that reached the frame buffer in one frame, over the pixels on screen.
double Overdraw(WindowedBenchGame& game)
{
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    game.Frame();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 samples = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    const GameEngine* engine = GameEngine::GetInstance();
    return static_cast<double>(samples) / (static_cast<double>(engine->width) * engine->height);
}

double BareFrame(BareQuadLoop& loop)
{
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    const QuadBatch& quads = graphics->Quads();
    const auto start = std::chrono::steady_clock::now();
    const GameEngine* engine = GameEngine::GetInstance();
    graphics->BeginFrameDraw(engine->width, engine->height);
    graphics->FlushQuads(); // the clear
    loop.Draw(quads.KeptVertices(), quads.KeptRuns());
    glFinish();
    const double time = Seconds(std::chrono::steady_clock::now() - start);
    graphics->ResetDrawState();
    return time;
}

void BM_ShippedLevelFrame(benchmark::State& state)
{
    WindowedBenchGame& game = TheGame();
    if (!game.error.empty())
    {
        state.SkipWithError(game.error.c_str());
        return;
    }
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    const bool batched = state.range(1) != 0;
    graphics->SetBatching(batched);
    graphics->skipStillFrames = false;
    game.Enter(static_cast<int>(state.range(0)));
    static std::unique_ptr<BareQuadLoop> bare;
    if (bare == nullptr)
    {
        bare = std::make_unique<BareQuadLoop>();
    }
    double frameTotal = 0.0;
    double bareTotal = 0.0;
    DrawCounters counters;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        const double time = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(time);
        counters = graphics->counters;
        if (batched)
        {
            state.PauseTiming();
            frameTotal += time;
            bareTotal += BareFrame(*bare);
            state.ResumeTiming();
        }
    }
    state.counters["overdraw"] = Overdraw(game);
    state.counters["entities"] = static_cast<double>(EntityManager::GetInstance()->Entities().size());
    state.counters["steps"] = GameEngine::GetInstance()->stepsDue;
    state.counters["draws"] = counters.drawCalls;
    state.counters["uniforms"] = counters.uniformUploads;
    state.counters["vao_binds"] = counters.vertexArrayBinds;
    state.counters["quads"] = counters.quads;
    if (batched && bareTotal > 0.0)
    {
        const double frames = static_cast<double>(state.iterations());
        state.counters["bare_ms"] = 1000.0 * bareTotal / frames;
        state.counters["ratio"] = frameTotal / bareTotal;
    }
    graphics->SetBatching(true);
    graphics->skipStillFrames = true;
}
} // namespace

BENCHMARK(BM_ShippedLevelFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 0}})
    ->ArgNames({"level", "batched"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(BenchRun::MinTime<3>);
