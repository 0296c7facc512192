// One frame of the level's object physics with n crates: every body's update, then for each body with
// "Dynamic to dynamic stack behavior" the main game state's object collision pass against every other
// body of the level (manifold, stacking, carrying, restitution and friction impulses, positional
// correction) followed by its tile collision. ObjectCollisionFrame goes the way the game does (every pair
// below ZelObjectCollisions::kGridBodies, the grid from there on); the AllPairs and Grid variants force
// one way, so their crossover picks that threshold.
#include "engine/core/EntityManager.h"
#include "engine/core/EntryPoint.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyGrid.h"
#include "engine/physics/CsvTileGrid.h"
#include "engine/physics/Map.h"
#include "engine/physics/RigidBody.h"
#include "game/states/ZelGameLogic.h"
#include "game/states/ZelObjectCollisions.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
Map* MakeFloor(int columns)
{
    auto* map = Factory::GetInstance()->Create<Map>();
    CsvTileGrid grid;
    grid.rows = 12;
    grid.cols = columns;
    grid.cells.assign(12, std::vector<std::string>(static_cast<std::size_t>(columns), "0"));
    std::fill(grid.cells[11].begin(), grid.cells[11].end(), "1_1_7");
    map->LoadGrid(grid);
    return map;
}

enum class Pass
{
    Game,
    AllPairs,
    Grid
};

void ResolveBody(Pass pass, ZelGameLogic& game, RigidBody& body, BodyGrid& grid)
{
    switch (pass)
    {
    case Pass::Game:
        game.ResolveObjectCollisions(&body);
        break;
    case Pass::AllPairs:
        ZelObjectCollisions::Resolve(body, game.BodiesOf(game.level));
        break;
    case Pass::Grid:
        ZelObjectCollisions::Resolve(body, game.BodiesOf(game.level), grid);
        break;
    }
}

void ObjectCollisions(benchmark::State& state, Pass pass)
{
    const int count = static_cast<int>(state.range(0));
    InitTransformStatics(1280, 720);
    GameEngine::GetInstance()->frameDelta = 1.0 / 60.0;
    // Crates in stacks of four, side by side on a floor; one in four does plain stacking, a few carry.
    const int stacks = (count + 3) / 4;
    Map* map = MakeFloor(stacks + 4);
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    std::vector<RigidBody*>& bodies = game->levelBodies[game->level];
    for (int i = 0; i < count; ++i)
    {
        GameObject* object = Factory::GetInstance()->Create<GameObject>();
        const int stack = i / 4;
        const int level = i % 4;
        object->SetPosition(100.0f + 100.0f * static_cast<float>(stack), -1030.0f + 41.0f * level, 0.0f);
        object->objectName = "Crate";
        RigidBody* body = object->AddComponent<RigidBody>(object, true, false);
        body->width = 40.0f;
        body->height = 40.0f;
        body->dynamicStack = i % 4 != 3;
        body->parentBehavior = i % 16 == 0;
        bodies.push_back(body);
    }
    BodyGrid grid;
    for (auto _ : state)
    {
        for (RigidBody* body : bodies)
        {
            body->Update();
        }
        for (RigidBody* body : bodies)
        {
            if (body->dynamicStack)
            {
                ResolveBody(pass, *game, *body, grid);
            }
            map->ResolveCollision(*body);
        }
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(count);
    state.counters["bodies"] = count;
    // The exit walk: each Destroy leaves the registry, so it cannot be walked by iterator.
    DestroySingletons();
}

void ObjectCollisionFrame(benchmark::State& state)
{
    ObjectCollisions(state, Pass::Game);
}
void ObjectCollisionAllPairs(benchmark::State& state)
{
    ObjectCollisions(state, Pass::AllPairs);
}
void ObjectCollisionGrid(benchmark::State& state)
{
    ObjectCollisions(state, Pass::Grid);
}
} // namespace

BENCHMARK(ObjectCollisionFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(ObjectCollisionAllPairs)->DenseRange(8, 64, 8)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObjectCollisionGrid)->DenseRange(8, 64, 8)->Arg(100)->Unit(benchmark::kMicrosecond);
