#include "engine/core/ArchetypeLoader.h"
#include "engine/core/DataPaths.h"
#include "engine/core/DataWord.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/RecordReader.h"
#include "engine/core/TextSerializer.h"

namespace KestrelEngine
{
namespace
{
GameObject* MakeStandIn(const std::string& typeKey)
{
    GameObject* object = Factory::GetInstance()->Create<GameObject>();
    object->neverActive = true;
    object->active = false;
    object->typeKey = typeKey;
    return object;
}

// The object the type key's creator makes, or null when the key names no game-object creator.
GameObject* CreateByTypeKey(const std::string& typeKey)
{
    const ObjectCreator* creator = Factory::GetInstance()->FindObjectCreator(typeKey);
    if (creator == nullptr)
    {
        return nullptr;
    }
    // A creator that makes something other than a GameObject gives null here and is treated like
    // an unknown key.
    return dynamic_cast<GameObject*>((*creator)());
}
} // namespace

GameObject* LoadArchetypeObject(const std::string& archetypeName, const std::string& namedIn)
{
    if (!IsFileNameWord(archetypeName))
    {
        LogError((namedIn.empty() ? std::string() : "\"" + namedIn + "\": ") + "archetype name \"" +
                 EchoWord(archetypeName) + "\" cannot be a file name; a stand-in keeps its place");
        GameObject* object = MakeStandIn("");
        object->SetArchetype(EchoWord(archetypeName));
        return object;
    }
    const std::string path = GamePath(GameKey::ArchetypeFolder) + archetypeName + ".txt";
    TextSerializer file;
    if (!file.Open(path))
    {
        // A refused file is not logged here; only other open failures are.
        if (!file.Refused())
        {
            LogError("Archetype file \"" + path + "\" could not be opened");
        }
        GameObject* object = MakeStandIn("");
        object->SetArchetype(archetypeName);
        return object;
    }

    std::string typeKey;
    RecordReader header(file, "archetype header");
    header.Word("type key", typeKey);
    GameObject* object = CreateByTypeKey(typeKey);
    const bool known = object != nullptr;
    if (!known)
    {
        LogError("Archetype \"" + path + "\": no object creator for type key \"" + EchoWord(typeKey) + "\"");
        object = MakeStandIn(typeKey);
    }
    // Set after creation, so the key read from the file overrides whatever the creator assigned.
    object->typeKey = typeKey;
    header.Word("object name", object->objectName);
    object->SetArchetype(archetypeName);
    if (known && header.Complete())
    {
        object->Deserialize(file);
    }
    else if (known)
    {
        // Unknown types skip this note because their error has already been logged.
        header.ReportShort(); // nothing follows a missing name: one line says where the header stops
    }
    return object;
}
} // namespace KestrelEngine
