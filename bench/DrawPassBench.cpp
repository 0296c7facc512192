// The draw pass of 2,000 sprite quads (4 textures, interleaved, alpha blended) on a real GL context on a
// private Xvfb, against a bare loop of the same GL calls over the same vertex arrays and matrices.
// "Frame" waits for the rasteriser (glFinish); "Submit" times the CPU side only. The figure that matters
// is "ratio": the engine's draw pass over the bare loop, target under 1.3.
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
            mesh->SetTexture(files[static_cast<size_t>(i % kTextures)], kGlNearest);
            mesh->SetAlpha(0.9f);
            meshes.push_back(mesh);
        }
        // First draw uploads the buffers; it is not part of any measured frame.
        GraphicsEngine::GetInstance()->BeginFrameDraw(1280, 720);
        EntityManager::GetInstance()->Draw();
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

void EngineDrawPass()
{
    GraphicsEngine::GetInstance()->BeginFrameDraw(1280, 720);
    EntityManager::GetInstance()->Draw();
}

// The least a renderer of these quads must call: per quad its matrix, colour, texture, vertex array and
// draw; the program, camera matrices and blending once per frame.
struct BareLoop
{
    explicit BareLoop(const Scene& scene) : scene(scene)
    {
        program = scene.meshes.front()->shader.program;
        transform = glGetUniformLocation(program, "transform");
        view = glGetUniformLocation(program, "view");
        projection = glGetUniformLocation(program, "projection");
        color = glGetUniformLocation(program, "color");
    }

    void operator()() const
    {
        const Camera* camera = Camera::GetInstance();
        GraphicsEngine::GetInstance()->BeginFrameDraw(1280, 720);
        glUseProgram(program);
        glUniformMatrix4fv(view, 1, GL_TRUE, camera->view.Data());
        glUniformMatrix4fv(projection, 1, GL_FALSE, camera->projection.Data());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
        for (const Mesh* mesh : scene.meshes)
        {
            glUniformMatrix4fv(transform, 1, GL_TRUE, mesh->modelMatrix.Data());
            const MeshVertex& v = mesh->vertices.front();
            glUniform4f(color, v.r, v.g, v.b, v.a);
            glBindTexture(GL_TEXTURE_2D, mesh->texture->glTexture);
            glBindVertexArray(mesh->vertexArray);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        }
    }

    const Scene& scene;
    GLuint program = 0;
    GLint transform = -1;
    GLint view = -1;
    GLint projection = -1;
    GLint color = -1;
};

double Seconds(const std::chrono::steady_clock::duration& d)
{
    return std::chrono::duration<double>(d).count();
}

// Engine frames and bare frames alternate, so both see the same machine load. The reported time is the
// engine's; "bare_ms" is the bare loop's and "ratio" engine / bare. With finish the time includes the
// rasteriser; without, only the submission (the queue is drained outside the timing).
void Interleaved(benchmark::State& state, bool finish)
{
    Scene& scene = TheScene();
    if (!scene.error.empty())
    {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    const BareLoop bare(scene);
    double engineTotal = 0.0;
    double bareTotal = 0.0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        EngineDrawPass();
        if (finish)
        {
            glFinish();
        }
        const double engineTime = Seconds(Clock::now() - start);
        glFinish();
        GraphicsEngine::GetInstance()->ResetDrawState();

        start = Clock::now();
        bare();
        if (finish)
        {
            glFinish();
        }
        const double bareTime = Seconds(Clock::now() - start);
        glFinish();
        GraphicsEngine::GetInstance()->ResetDrawState();

        engineTotal += engineTime;
        bareTotal += bareTime;
        state.SetIterationTime(engineTime);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = 1000.0 * bareTotal / frames;
    state.counters["ratio"] = bareTotal > 0.0 ? engineTotal / bareTotal : 0.0;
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

BENCHMARK(BM_DrawPassFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_DrawPassSubmit)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

BENCHMARK_MAIN();
