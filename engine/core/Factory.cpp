/*
 * Keeps named creators and getters in maps so game objects and components can be built from names,
 * and looks them up without inserting. The constructor registers the single "GameObject" creator,
 * which goes through Create<GameObject> and so gets the world shaders. The destructor frees the
 * objects the factory keeps.
 */
#include "engine/core/Factory.h"

namespace KestrelEngine
{
Factory::Factory()
{
    RegisterObjectCreator("GameObject", CreateGameObjectAsSerializable);
}

Factory::~Factory()
{
    for (auto& [key, object] : namedObjects)
    {
        // Entities are skipped because the entity manager deletes them; deleting them here as well
        // would free them twice.
        if (dynamic_cast<Entity*>(object) == nullptr)
        {
            delete object;
        }
    }
    for (IObject* object : ownedObjects)
    {
        delete object;
    }
}

GameObject* Factory::CreateWithShader(const std::string& vertexShaderPath)
{
    return new GameObject(vertexShaderPath, EnginePath(EngineKey::FragmentShader));
}

void Factory::RegisterObjectCreator(const std::string& key, ObjectCreator creator)
{
    // Registering an existing key replaces the earlier entry.
    objectCreators[key] = std::move(creator);
}

void Factory::RegisterComponentCreator(const std::string& name, ComponentCreator creator)
{
    componentCreators[name] = std::move(creator);
}

void Factory::RegisterComponentGetter(const std::string& name, ComponentGetter getter)
{
    componentGetters[name] = std::move(getter);
}

namespace
{
template <typename Map> const typename Map::mapped_type* Find(const Map& map, const std::string& key)
{
    auto found = map.find(key);
    // A registered but empty function counts as absent, so a non-null result always holds
    // something callable.
    if (found == map.end() || !found->second)
    {
        return nullptr;
    }
    return &found->second;
}
} // namespace

const ComponentCreator* Factory::FindComponentCreator(const std::string& name) const
{
    return Find(componentCreators, name);
}

const ComponentGetter* Factory::FindComponentGetter(const std::string& name) const
{
    return Find(componentGetters, name);
}

const ObjectCreator* Factory::FindObjectCreator(const std::string& key) const
{
    return Find(objectCreators, key);
}

ISerializable* CreateGameObjectAsSerializable()
{
    return Factory::GetInstance()->Create<GameObject>();
}
} // namespace KestrelEngine
