#pragma once
#include "engine/core/ComponentTypeId.h"
#include "engine/core/Entity.h"
#include "engine/core/ISerializable.h"
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace KestrelEngine
{
class DebugManager;

// The standard entity: always a Transform then a Mesh, the names read from its archetype file, and
// the archetype header as its serialisable side. Hands itself to the entity manager on construction,
// so it is always made on the heap and never deleted by its maker.
class GameObject : public Entity, public ISerializable
{
public:
    GameObject(std::string vertexShaderPath, std::string fragmentShaderPath);

    // Copies the Transform's matrix into the Mesh, then updates the enabled components.
    void Update() override;

    // Reads texture, active flag, depth offset and the component records of an archetype.
    void Deserialize(Serializer& serializer) override;
    // No writing serializer exists; nothing is written.
    void Serialize(Serializer& serializer) override;

    void SetPosition(float x, float y, float z);
    void SetScale(float x, float y, float z);
    // Rebuilds the model matrix and hands it to the Mesh now, so a move shows this frame.
    void RefreshTransform();
    void SetArchetype(const std::string& archetype);
    // Sets active, except on an object whose archetype could not be built, which stays inactive.
    void SetActive(bool on);

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> bool HasComponent() const;
    template <typename T> void RemoveComponent();

    float fixedDepth = 0.0f;
    std::string objectName = "GameObject";
    std::string textureName;
    std::string typeKey;
    std::string archetypePath;
    std::string archetypeName;
    // Set for the stand-in object of an archetype that could not be built (missing file, unknown
    // type key): it keeps its place in its level's object list but is never made active.
    bool neverActive = false;

private:
    static void NoteDuplicateComponent();
};

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args)
{
    const std::size_t id = GetComponentTypeID<T>();
    if (HasComponent<T>())
    {
        NoteDuplicateComponent();
    }
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = made.get();
    component->owner = this;
    components.push_back(std::move(made));
    componentSlots[id] = component;
    componentBits.set(id);
    component->Init();
    return component;
}

template <typename T> T* GameObject::GetComponent() const
{
    return static_cast<T*>(componentSlots[GetComponentTypeID<T>()]);
}

template <typename T> bool GameObject::HasComponent() const
{
    return componentBits.test(GetComponentTypeID<T>());
}

template <typename T> void GameObject::RemoveComponent()
{
    if (!HasComponent<T>())
    {
        return;
    }
    const std::size_t id = GetComponentTypeID<T>();
    Component* component = componentSlots[id];
    componentSlots[id] = nullptr;
    componentBits.reset(id);
    auto found =
        std::find_if(components.begin(), components.end(),
                     [component](const std::unique_ptr<Component>& held) { return held.get() == component; });
    if (found != components.end())
    {
        components.erase(found);
    }
}
} // namespace KestrelEngine
