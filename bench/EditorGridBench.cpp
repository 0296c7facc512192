// The tile-map editor at 450, 10,000 and 40,000 cells (30 x 15, 100 x 100, 200 x 200), headless: no GL
// call is made, the entity passes still walk every entity. "Frame" is one editor frame with the mouse
// over the grid (the state's update, then the entity manager's fixed update, update and draw passes);
// "PanFrame" the same while the view moves a cell each frame; "Build" one rebuild of the grid. The goal:
// a 40,000-cell frame within 1.5 times a 450-cell frame. Run from the build's bin folder (it reads
// ../Resources).
#include "editor/MapEditor.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include <benchmark/benchmark.h>

using namespace KestrelEngine;

namespace
{
MapEditor* EnterEditor()
{
    static MapEditor* editor = []
    {
        GameEngine::GetInstance();
        InitTransformStatics(1280, 720);
        LoadGameDataPaths();
        MapEditor* made = MapEditor::GetInstance();
        GameStateManager::GetInstance()->ChangeState(made);
        return made;
    }();
    return editor;
}

// A grid of the benchmark's size with the view at its centre and the mouse a little off it.
MapEditor* EditorWithGrid(const benchmark::State& state)
{
    MapEditor* editor = EnterEditor();
    Camera::GetInstance()->position = Vec3(0.0f, 0.0f, 1.2f);
    editor->RebuildGrid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                        MapEditor::kCellSize);
    InputSystem::GetInstance()->cursorPoint = {700, 300};
    return editor;
}

void RunFrame(MapEditor* editor)
{
    editor->Update();
    EntityManager* entities = EntityManager::GetInstance();
    entities->FixedUpdate();
    entities->Update();
    entities->Draw();
}

void Report(benchmark::State& state, MapEditor* editor)
{
    state.counters["cells"] = static_cast<double>(editor->Grid().CellCount());
    state.counters["entities"] = static_cast<double>(EntityManager::GetInstance()->Entities().size());
}

void Frame(benchmark::State& state)
{
    MapEditor* editor = EditorWithGrid(state);
    for (auto _ : state)
    {
        RunFrame(editor);
    }
    Report(state, editor);
}

void PanFrame(benchmark::State& state)
{
    MapEditor* editor = EditorWithGrid(state);
    float step = MapEditor::kCellSize;
    for (auto _ : state)
    {
        Camera::GetInstance()->position.x += step;
        step = -step;
        RunFrame(editor);
    }
    Report(state, editor);
}

void Build(benchmark::State& state)
{
    MapEditor* editor = EditorWithGrid(state);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state)
    {
        editor->RebuildGrid(width, height, MapEditor::kCellSize);
    }
    Report(state, editor);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({30, 15})->Args({100, 100})->Args({200, 200})->Unit(benchmark::kMicrosecond);
}
} // namespace

BENCHMARK(Frame)->Apply(Sizes);
BENCHMARK(PanFrame)->Apply(Sizes);
BENCHMARK(Build)->Apply(Sizes);
