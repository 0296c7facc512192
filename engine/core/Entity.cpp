#include "engine/core/Entity.h"

namespace KestrelEngine
{
Entity::~Entity()
{
    for (auto& component : components)
    {
        component.reset();
    }
}

void Entity::Update()
{
    // By index: a component may add another to this entity while it runs.
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        Component* component = components[i].get();
        if (component->enabled)
        {
            component->Update();
        }
    }
}

void Entity::FixedUpdate()
{
    // By index: a component may add another to this entity while it runs.
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        Component* component = components[i].get();
        if (component->enabled)
        {
            component->FixedUpdate();
        }
    }
}

void Entity::Draw()
{
    // By index: a component may add another to this entity while it runs.
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        Component* component = components[i].get();
        if (component->enabled && !component->hidden)
        {
            component->Draw();
        }
    }
}
} // namespace KestrelEngine
