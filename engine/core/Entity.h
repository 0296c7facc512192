#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentTypeId.h"
#include "engine/core/IObject.h"
#include <array>
#include <bitset>
#include <memory>
#include <vector>

namespace KestrelEngine
{
// Owns its components and runs their per-frame operations in the order they were added.
class Entity : public IObject
{
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    // Deletes the components in the order they were added.
    ~Entity() override;

    virtual void Update();
    virtual void FixedUpdate();
    virtual void Draw();

    // Sort key of the draw order: depthOffset + *depthRef, or 0 without a reference.
    float DepthKey() const { return depthRef != nullptr ? depthOffset + *depthRef : 0.0f; }

    // Latest component of each type id, and which ids were added.
    std::array<Component*, kMaxComponentTypes> componentSlots{};
    std::bitset<kMaxComponentTypes> componentBits;
    std::vector<std::unique_ptr<Component>> components;
    bool active = true;
    bool hidden = false;
    float depthOffset = 0.0f;
    float* depthRef = nullptr;
};
} // namespace KestrelEngine
