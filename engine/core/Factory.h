#pragma once
#include "engine/core/DataPaths.h"
#include "engine/core/Entity.h"
#include "engine/core/GameObject.h"
#include "engine/core/IObject.h"
#include "engine/core/ISerializable.h"
#include "engine/core/Singleton.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace KestrelEngine
{
class Serializer;

using ComponentCreator = std::function<void(GameObject*, Serializer*)>;
using ComponentGetter = std::function<ISerializable*(GameObject*)>;
using ObjectCreator = std::function<ISerializable*()>;

// Makes engine objects by type and game objects and components by name. Owns what it makes except
// entities (those belong to the entity manager), until exit.
class Factory : public Singleton<Factory>
{
public:
    // Registers the "GameObject" object creator, the one type key archetypes use.
    Factory();
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;
    // Deletes named objects that are not entities, then every owned object in creation order.
    ~Factory() override;

    // A new T; kept by the factory unless it is an entity. Create<GameObject>() uses the world shaders.
    template <typename T, typename... Args> T* Create(Args&&... args);
    // A game object with the given vertex shader and the common fragment shader.
    GameObject* CreateWithShader(const std::string& vertexShaderPath);

    void RegisterObjectCreator(const std::string& key, ObjectCreator creator);
    void RegisterComponentCreator(const std::string& name, ComponentCreator creator);
    void RegisterComponentGetter(const std::string& name, ComponentGetter getter);
    // Creator and getter of a serialisable component T under the name archetype files use.
    template <typename T> void RegisterComponent(const std::string& name);

    // Non-inserting lookups: null when nothing is registered under the name.
    const ComponentCreator* FindComponentCreator(const std::string& name) const;
    const ComponentGetter* FindComponentGetter(const std::string& name) const;
    const ObjectCreator* FindObjectCreator(const std::string& key) const;

    std::map<std::string, ComponentCreator> componentCreators;
    std::map<std::string, ComponentGetter> componentGetters;
    std::map<std::string, IObject*> namedObjects;
    std::map<std::string, ObjectCreator> objectCreators;
    std::vector<IObject*> ownedObjects;
};

// The "GameObject" object creator: a world-shader game object, as its serialisable side.
ISerializable* CreateGameObjectAsSerializable();

// Adds a T to the object (with T's default construction), names it, and reads its record when a
// serializer is given.
template <typename T>
void CreateComponent(GameObject* object, Serializer* serializer, const std::string& name)
{
    object->AddComponent<T>();
    T* component = object->GetComponent<T>();
    component->name = name;
    if (serializer != nullptr)
    {
        component->Deserialize(*serializer);
    }
}

// The object's T as its serialisable side, or null when it has none.
template <typename T> ISerializable* GetSerializable(GameObject* object)
{
    return object->GetComponent<T>();
}

template <typename T, typename... Args> T* Factory::Create(Args&&... args)
{
    static_assert(std::is_base_of_v<IObject, T>, "the factory makes engine objects");
    if constexpr (std::is_same_v<T, GameObject> && sizeof...(Args) == 0)
    {
        return new GameObject(EnginePath(EngineKey::WorldVertexShader),
                              EnginePath(EngineKey::FragmentShader));
    }
    else
    {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T* object = made.get();
        if (dynamic_cast<Entity*>(static_cast<IObject*>(object)) != nullptr)
        {
            return made.release(); // the entity manager has it
        }
        ownedObjects.push_back(object);
        return made.release();
    }
}

template <typename T> void Factory::RegisterComponent(const std::string& name)
{
    RegisterComponentCreator(name, [name](GameObject* object, Serializer* serializer)
                             { CreateComponent<T>(object, serializer, name); });
    RegisterComponentGetter(name, [](GameObject* object) { return GetSerializable<T>(object); });
}
} // namespace KestrelEngine
