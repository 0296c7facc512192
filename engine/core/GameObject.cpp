/*
 * Builds the standard game object and fills it from an archetype file. The constructor registers
 * the object with the entity manager, adds a Transform and then a Mesh, and points depthRef at the
 * Transform's z. Deserialize reads the archetype header and then hands each following component
 * name to the factory, whose creator reads that component's fields from the same serializer. The
 * Transform's model matrix reaches the Mesh only when Update or RefreshTransform copies it across.
 */
#include "engine/core/GameObject.h"
#include "engine/core/DataPaths.h"
#include "engine/core/DataWord.h"
#include "engine/core/DebugManager.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/Logging.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"

namespace KestrelEngine
{
GameObject::GameObject(std::string vertexShaderPath, std::string fragmentShaderPath)
{
    // Registration comes first, so the entity manager holds the object before any component
    // exists.
    EntityManager::GetInstance()->AddEntity(this);
    Transform* transform = AddComponent<Transform>();
    Mesh* mesh = AddComponent<Mesh>();
    // Depth sorting reads z through this pointer. Components are held by unique_ptr, so the
    // Transform does not move when later additions grow the component list.
    depthRef = &transform->position.z;
    mesh->LoadShaders(std::move(vertexShaderPath), std::move(fragmentShaderPath));
    // The model matrix is built once here, so a Mesh drawn before the first Update already has the
    // starting position.
    transform->Update();
    mesh->modelMatrix = transform->model;
}

void GameObject::NoteDuplicateComponent()
{
    // AddComponent goes on after this message: the new component takes the slot, and the earlier
    // one stays in the component list.
    DebugManager::GetInstance()->Print("Component added twice to one object");
}

void GameObject::Update()
{
    // The Mesh draws with the matrix of the previous update unless RefreshTransform runs between.
    Mesh* mesh = GetComponent<Mesh>();
    const Transform* transform = GetComponent<Transform>();
    // Either component can be taken away through RemoveComponent, so both are checked before the
    // copy.
    if (mesh != nullptr && transform != nullptr)
    {
        mesh->modelMatrix = transform->model;
    }
    Entity::Update();
}

void GameObject::Deserialize(Serializer& serializer)
{
    // The header fields are read in this order: texture word, active flag, depth offset.
    RecordReader header(serializer, "archetype header");
    // The word "null" leaves the Mesh untouched. A failed read leaves textureName as it was and
    // also skips the texture.
    if (header.Word("texture", textureName) && textureName != "null")
    {
        Mesh* mesh = GetComponent<Mesh>();
        mesh->BuildQuad();
        // The path is the texture folder plus the bare name, loaded with nearest filtering.
        mesh->SetTexture(GamePath(GameKey::TextureFolder) + textureName, kGlNearest);
    }
    // The flag starts from the current state, and Flag assigns only on a successful read, so a
    // missing flag keeps it. SetActive still applies neverActive.
    bool activeFlag = active;
    header.Flag("active flag", activeFlag);
    SetActive(activeFlag);
    header.Float("depth offset", depthOffset);
    // One error for the first missing header field. The component records are read whether or not
    // the header was whole.
    header.ReportShort();

    Factory* factory = Factory::GetInstance();
    while (serializer.IsGood())
    {
        std::string word;
        // A failed read or an empty word ends the component list.
        if (!serializer.ReadWord(word) || word.empty())
        {
            break;
        }
        const ComponentCreator* creator = factory->FindComponentCreator(word);
        if (creator == nullptr)
        {
            // The record's fields cannot be skipped without knowing the component: stop here.
            LogError("Archetype \"" + archetypePath + "\": no component creator for \"" + EchoWord(word) +
                     "\"");
            break;
        }
        (*creator)(this, &serializer);
    }
}

void GameObject::Serialize(Serializer& /*serializer*/) {}

void GameObject::SetPosition(float x, float y, float z)
{
    // Only the position changes. The model matrix follows on the next Transform update or
    // RefreshTransform.
    GetComponent<Transform>()->position = Vec3(x, y, z);
}

void GameObject::SetScale(float x, float y, float z)
{
    GetComponent<Transform>()->scale = Vec3(x, y, z);
}

void GameObject::RefreshTransform()
{
    Transform* transform = GetComponent<Transform>();
    transform->Update();
    if (Mesh* mesh = GetComponent<Mesh>())
    {
        mesh->modelMatrix = transform->model;
    }
}

void GameObject::SetArchetype(const std::string& archetype)
{
    archetypeName = archetype;
    // For example, archetype "Enemy" gives the archetype folder followed by "Enemy.txt".
    archetypePath = GamePath(GameKey::ArchetypeFolder) + archetype + ".txt";
}

void GameObject::SetActive(bool on)
{
    // For example, SetActive(true) on an object with neverActive set leaves active false.
    active = on && !neverActive;
}
} // namespace KestrelEngine
