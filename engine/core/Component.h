#pragma once
#include "engine/core/IObject.h"

namespace KestrelEngine
{
class GameObject;

// Base of every behaviour attached to an entity.
class Component : public IObject
{
public:
    // Once, right after the component is attached to its object.
    virtual void Init() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void Draw() {}
    // Editor panel for object's copy of this component; false once the panel removed the component
    // (which is then deleted: the panel must not touch it after that).
    virtual bool Inspect(GameObject* object);
    // Back to the level-start state.
    virtual void Reset() {}

    bool enabled = true;
    bool hidden = false;
    GameObject* owner = nullptr;
};
} // namespace KestrelEngine
