#pragma once
#include "engine/core/Singleton.h"
#include <vector>

namespace KestrelEngine
{
class Entity;

// Owns every entity in one list: creation order until a sort, then depth order with later additions
// at the end. The frame runs its passes in list order; drawing has no depth test, so the list order
// is the draw order.
class EntityManager : public Singleton<EntityManager>
{
public:
    EntityManager() = default;
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;
    // Deletes every entity in list order.
    ~EntityManager() override;

    // Takes ownership. Called from entity constructors; a failed append propagates.
    void AddEntity(Entity* entity);
    // Takes the entities out of the list (the others keep their order) and deletes them. Asked during a
    // pass, they go once the pass is over (the pass still visits them); entities not in the list are
    // left alone.
    void DestroyEntities(const std::vector<Entity*>& doomed);

    // Each pass walks the list as it stood when the pass began, so a sort during the pass neither
    // repeats nor skips an entity, and an entity made during the pass waits for the next one.
    void FixedUpdate();
    void Update();
    // Active entities that are not hidden, in list order.
    void Draw();

    // Ascending depth key, equal keys keeping their order, so the draw order is the same every run.
    void SortByDepth();

    const std::vector<Entity*>& Entities() const { return entities; }

private:
    template <typename Visit> void WalkSnapshot(Visit visit);
    void DestroyPending();

    std::vector<Entity*> entities;
    std::vector<Entity*> snapshot;
    std::vector<Entity*> pendingDestroy;
    bool walking = false;
};
} // namespace KestrelEngine
