#include "engine/core/EntityManager.h"
#include "engine/core/Entity.h"
#include <algorithm>
#include <unordered_set>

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
    if (!pendingDestroy.empty())
    {
        DestroyPending();
    }
}

void EntityManager::DestroyEntities(const std::vector<Entity*>& doomed)
{
    pendingDestroy.insert(pendingDestroy.end(), doomed.begin(), doomed.end());
    if (!walking)
    {
        DestroyPending();
    }
}

void EntityManager::DestroyPending()
{
    // One sweep of the list whatever the count, so releasing thousands of quads stays linear.
    const std::unordered_set<Entity*> doomed(pendingDestroy.begin(), pendingDestroy.end());
    pendingDestroy.clear();
    std::vector<Entity*> removed;
    removed.reserve(doomed.size());
    std::erase_if(entities,
                  [&](Entity* entity)
                  {
                      if (doomed.count(entity) == 0)
                      {
                          return false;
                      }
                      removed.push_back(entity);
                      return true;
                  });
    for (Entity* entity : removed)
    {
        delete entity;
    }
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
