// One frame of the level's object physics with n crates: every body's update, then for each body with
// "Dynamic to dynamic stack behavior" the object collision pass against every other body (manifold,
// stacking, carrying, restitution and friction impulses, positional correction) followed by its tile
// collision. The pass is the main game state's; it is rebuilt here from the physics operations it calls.
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingletonMem.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/CsvTileGrid.h"
#include "engine/physics/Manifold.h"
#include "engine/physics/Map.h"
#include "engine/physics/RigidBody.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void ResolveObjectCollisions(RigidBody* a, const std::vector<RigidBody*>& bodies)
{
    Transform* ta = a->OwnerTransform();
    for (RigidBody* c : bodies)
    {
        if (c == a || !c->owner->active)
        {
            continue;
        }
        Transform* tc = c->OwnerTransform();
        const Manifold m = ComputeManifold(*a, *c);
        if (!m.hit)
        {
            if (c->lastToucher == a)
            {
                c->lastToucher = nullptr;
            }
            if (c->parentBehavior && !tc->riders.empty())
            {
                tc->RemoveChild(ta);
            }
            continue;
        }
        if (c->stackResponse && a->stackResponse && !c->dynamicStack)
        {
            a->ResolveStacking(*c);
        }
        if (c->parentBehavior && (a->bodyContactFlags & kContactBottom) != 0)
        {
            tc->AddChild(ta);
        }
        c->lastToucher = a;
        if (!(c->dynamicStack && a->dynamicStack && c->stackResponse && a->stackResponse))
        {
            continue;
        }
        const float rv = Dot(tc->velocity - ta->velocity, m.normal);
        float j = 0.0f;
        Vec3 impulse;
        const float inverseMassSum = a->inverseMass + c->inverseMass;
        if (rv <= 0.0f && inverseMassSum > 0.0f)
        {
            const float e = std::min(a->restitution, c->restitution);
            j = -(1.0f + e) * rv / inverseMassSum;
            impulse = m.normal * j;
            if (!a->isStatic)
            {
                a->ApplyImpulse(-impulse);
            }
            if (!c->isStatic)
            {
                c->ApplyImpulse(impulse);
            }
        }
        RigidBody::ApplyFrictionImpulse(*a, a->staticFriction, a->dynamicFriction, *c, c->staticFriction,
                                        c->dynamicFriction, impulse, j);
        if (inverseMassSum > 0.0f)
        {
            const float k = std::max(m.penetration - 0.05f, 0.0f) / inverseMassSum * 0.8f;
            ta->position -= m.normal * (k * a->inverseMass);
            tc->position += m.normal * (k * c->inverseMass);
        }
    }
}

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

void ObjectCollisionFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    InitTransformStatics(1280, 720);
    GameEngine::GetInstance()->frameDelta = 1.0 / 60.0;
    // Crates in stacks of four, side by side on a floor; one in four does plain stacking, a few carry.
    const int stacks = (count + 3) / 4;
    Map* map = MakeFloor(stacks + 4);
    std::vector<RigidBody*> bodies;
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
                ResolveObjectCollisions(body, bodies);
            }
            map->ResolveCollision(*body);
        }
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(count);
    state.counters["bodies"] = count;
    for (SingletonMem* singleton : singletonRegistry)
    {
        singleton->Destroy();
    }
    singletonRegistry.clear();
}
} // namespace

BENCHMARK(ObjectCollisionFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
