// The draw pass of 2,000 sprite quads (4 textures, alpha blended, overlapping) on a real GL context on a
// private Xvfb, against a bare batched loop: the same quads moved on the CPU into one streamed buffer and
// drawn with one call per texture. The quads come in four runs of one texture (in draw order), so four
// calls draw the same pixels as 2,000; interleaved textures would need a call per quad in any renderer
// that keeps the order. "Frame" waits for the rasteriser (glFinish); "Submit" times the CPU side only.
// The figure that matters is "ratio": the engine's draw pass over the bare loop, target under 1.3;
// "single_ratio" is the engine's one-call-per-quad reference mode over the same loop.
#include "bench/BareQuadLoop.h"
#include "bench/BenchRun.h"
#include "bench/BenchWindow.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stb_image_write.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
constexpr int kQuads = 2000;
constexpr int kTextures = 4;

// The window, the context and the 2,000 sprites, made once for every benchmark.
struct Scene
{
    Scene()
    {
        // "../Resources/" is relative to the folder the programs run from.
        std::filesystem::current_path(std::filesystem::canonical("/proc/self/exe").parent_path());
        error = screen.Open();
        if (!error.empty())
        {
            return;
        }
        if (!GraphicsEngine::GetInstance()->Init(screen.window, screen.context))
        {
            error = screen.context.LastError();
            return;
        }
        Camera::GetInstance()->Update();
        MakeSprites();
    }

    void MakeSprites()
    {
        folder = std::filesystem::temp_directory_path() / ("tidewell-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::vector<std::string> files;
        for (int t = 0; t < kTextures; ++t)
        {
            std::vector<uint8_t> pixels(32 * 32 * 4);
            for (size_t i = 0; i < pixels.size(); i += 4)
            {
                pixels[i] = static_cast<uint8_t>(60 * t);
                pixels[i + 1] = static_cast<uint8_t>(255 - 60 * t);
                pixels[i + 2] = static_cast<uint8_t>(i % 255);
                pixels[i + 3] = (i / 4) % 7 == 0 ? 0 : 255; // some transparent texels
            }
            files.push_back((folder / ("Sprite" + std::to_string(t) + ".png")).string());
            stbi_write_png(files.back().c_str(), 32, 32, 4, pixels.data(), 32 * 4);
        }
        for (int i = 0; i < kQuads; ++i)
        {
            GameObject* sprite = Factory::GetInstance()->Create<GameObject>();
            sprite->SetPosition(static_cast<float>((i * 37) % 1200 - 600),
                                static_cast<float>((i * 53) % 680 - 340), 0.0f);
            sprite->SetScale(32.0f, 32.0f, 1.0f);
            sprite->RefreshTransform();
            Mesh* mesh = sprite->GetComponent<Mesh>();
            mesh->BuildQuad();
            mesh->SetTexture(files[static_cast<size_t>(i * kTextures / kQuads)], kGlNearest);
            mesh->SetAlpha(0.9f);
            meshes.push_back(mesh);
        }
        // First draw uploads the buffers; it is not part of any measured frame.
        GraphicsEngine::GetInstance()->BeginFrameDraw(1280, 720);
        EntityManager::GetInstance()->Draw();
        GraphicsEngine::GetInstance()->FlushQuads();
        glFinish();
    }

    ~Scene()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    BenchWindow screen;
    std::filesystem::path folder;
    std::vector<Mesh*> meshes;
    std::string error;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void EngineDrawPass(bool batched)
{
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    graphics->SetBatching(batched);
    graphics->BeginFrameDraw(1280, 720);
    EntityManager::GetInstance()->Draw();
    graphics->FlushQuads();
}

// The same quads, batched by hand: corners moved on the CPU each frame, one buffer, a call per texture.
struct BareLoop
{
    explicit BareLoop(const Scene& scene) : scene(scene) { corners.reserve(scene.meshes.size() * 4); }

    void operator()()
    {
        const Camera* camera = Camera::GetInstance();
        GraphicsEngine::GetInstance()->BeginFrameDraw(1280, 720);
        GraphicsEngine::GetInstance()->FlushQuads(); // the clear
        corners.clear();
        runs.clear();
        for (const Mesh* mesh : scene.meshes)
        {
            const uint32_t texture = mesh->texture->glTexture;
            if (runs.empty() || runs.back().state.texture != texture)
            {
                QuadBatch::Run run;
                run.state = {mesh->shader.entry, texture, kGlSrcAlpha, kGlOneMinusSrcAlpha, kGlFuncAdd};
                run.view = camera->view;
                run.projection = camera->projection;
                run.firstQuad = corners.size() / 4;
                runs.push_back(run);
            }
            ++runs.back().quadCount;
            const float* m = mesh->modelMatrix.Data();
            const MeshVertex& tint = mesh->vertices.front();
            for (int i = 0; i < 4; ++i)
            {
                const MeshVertex& c = mesh->vertices[static_cast<size_t>(i)];
                corners.push_back({m[0] * c.x + m[1] * c.y + m[2] * c.z + m[3],
                                   m[4] * c.x + m[5] * c.y + m[6] * c.z + m[7],
                                   m[8] * c.x + m[9] * c.y + m[10] * c.z + m[11], tint.r, tint.g, tint.b,
                                   tint.a, c.u, c.v});
            }
        }
        loop.Draw(corners, runs);
    }

    const Scene& scene;
    BareQuadLoop loop;
    std::vector<MeshVertex> corners;
    std::vector<QuadBatch::Run> runs;
};

double Seconds(const std::chrono::steady_clock::duration& d)
{
    return std::chrono::duration<double>(d).count();
}

// The engine's batched frames, its single-quad frames and the bare loop's frames alternate, so all see
// the same machine load. The reported time is the engine's; "bare_ms" is the bare loop's, "single_ms"
// the single-quad mode's. With finish the time includes the rasteriser; without, only the submission
// (the queue is drained outside the timing).
void Interleaved(benchmark::State& state, bool finish)
{
    Scene& scene = TheScene();
    if (!scene.error.empty())
    {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    BareLoop bare(scene);
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    using Clock = std::chrono::steady_clock;
    const auto timed = [&](const auto& pass)
    {
        const Clock::time_point start = Clock::now();
        pass();
        if (finish)
        {
            glFinish();
        }
        const double time = Seconds(Clock::now() - start);
        glFinish();
        graphics->ResetDrawState();
        return time;
    };
    double engineTotal = 0.0;
    double bareTotal = 0.0;
    double singleTotal = 0.0;
    DrawCounters batchedCounters;
    for (auto _ : state)
    {
        const double engineTime = timed([] { EngineDrawPass(true); });
        batchedCounters = graphics->counters;
        bareTotal += timed([&] { bare(); });
        singleTotal += timed([] { EngineDrawPass(false); });
        engineTotal += engineTime;
        state.SetIterationTime(engineTime);
    }
    graphics->SetBatching(true);
    const double frames = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = 1000.0 * bareTotal / frames;
    state.counters["single_ms"] = 1000.0 * singleTotal / frames;
    state.counters["ratio"] = bareTotal > 0.0 ? engineTotal / bareTotal : 0.0;
    state.counters["single_ratio"] = bareTotal > 0.0 ? singleTotal / bareTotal : 0.0;
    state.counters["draws"] = batchedCounters.drawCalls;
    state.counters["uniforms"] = batchedCounters.uniformUploads;
    state.counters["quads"] = kQuads;
}

void BM_DrawPassFrame(benchmark::State& state)
{
    Interleaved(state, true);
}
void BM_DrawPassSubmit(benchmark::State& state)
{
    Interleaved(state, false);
}
} // namespace

BENCHMARK(BM_DrawPassFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(BenchRun::MinTime<3>);
// Submissions are short: a fixed count of frames keeps the run as long as the frame benchmark.
BENCHMARK(BM_DrawPassSubmit)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(BenchRun::Iterations<150>);
