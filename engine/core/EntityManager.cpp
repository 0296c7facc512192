#include "engine/core/EntityManager.h"
#include "engine/core/Entity.h"
#include <algorithm>

namespace KestrelEngine
{
EntityManager::~EntityManager()
{
    for (Entity* entity : entities)
    {
        delete entity;
    }
}

void EntityManager::AddEntity(Entity* entity)
{
    // Entities add themselves from their constructors: when the append fails, the failing new
    // expression frees the half-built object, so it must not be deleted here as well.
    entities.push_back(entity);
}

template <typename Visit> void EntityManager::WalkSnapshot(Visit visit)
{
    // The buffer is kept between passes so a frame allocates nothing; a pass started from inside
    // another pass (not done today) gets a copy of its own.
    if (walking)
    {
        const std::vector<Entity*> nested = entities;
        for (Entity* entity : nested)
        {
            visit(entity);
        }
        return;
    }
    walking = true;
    snapshot.assign(entities.begin(), entities.end());
    for (Entity* entity : snapshot)
    {
        visit(entity);
    }
    walking = false;
}

void EntityManager::FixedUpdate()
{
    WalkSnapshot(
        [](Entity* entity)
        {
            if (entity->active)
            {
                entity->FixedUpdate();
            }
        });
}

void EntityManager::Update()
{
    WalkSnapshot(
        [](Entity* entity)
        {
            if (entity->active)
            {
                entity->Update();
            }
        });
}

void EntityManager::Draw()
{
    WalkSnapshot(
        [](Entity* entity)
        {
            if (entity->active && !entity->hidden)
            {
                entity->Draw();
            }
        });
}

void EntityManager::SortByDepth()
{
    std::stable_sort(entities.begin(), entities.end(),
                     [](const Entity* a, const Entity* b) { return a->DepthKey() < b->DepthKey(); });
}
} // namespace KestrelEngine
