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

void EntityManager::FixedUpdate()
{
    const std::vector<Entity*> snapshot = entities;
    for (Entity* entity : snapshot)
    {
        if (entity->active)
        {
            entity->FixedUpdate();
        }
    }
}

void EntityManager::Update()
{
    const std::vector<Entity*> snapshot = entities;
    for (Entity* entity : snapshot)
    {
        if (entity->active)
        {
            entity->Update();
        }
    }
}

void EntityManager::Draw()
{
    const std::vector<Entity*> snapshot = entities;
    for (Entity* entity : snapshot)
    {
        if (entity->active && !entity->hidden)
        {
            entity->Draw();
        }
    }
}

void EntityManager::SortByDepth()
{
    std::stable_sort(entities.begin(), entities.end(),
                     [](const Entity* a, const Entity* b) { return a->DepthKey() < b->DepthKey(); });
}
} // namespace KestrelEngine
