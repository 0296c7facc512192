/*
 * Registers the physics components with the factory's name-based construction. Each name gets a
 * creator, which adds the component to a GameObject and, when a serializer is given, reads its
 * record. Each also gets a getter, which returns the component as a serializable. The two creators
 * differ in who places the owner's bounding box.
 */
#include "engine/physics/PhysicsComponents.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"

namespace KestrelEngine
{
void CreateBoundingBoxComponent(GameObject* object, Serializer* serializer)
{
    BoundingBox* box = object->AddComponent<BoundingBox>();
    box->name = "BoundingBox";
    // Linking the Transform lets the box follow the owner until a RigidBody takes over.
    box->ownerTransform = object->GetComponent<Transform>();
    if (serializer != nullptr)
    {
        box->Deserialize(*serializer);
    }
}

void CreateRigidBodyComponent(GameObject* object, Serializer* serializer)
{
    // A second "RigidBody" record only re-reads into the existing body, so the level list is told
    // about each body once.
    if (!object->HasComponent<RigidBody>())
    {
        RigidBody* made = object->AddComponent<RigidBody>();
        // The callback is empty until the game sets it; calling an empty std::function would
        // throw.
        if (RigidBody::levelBodyAdded)
        {
            RigidBody::levelBodyAdded(made);
        }
        if (BoundingBox* box = object->GetComponent<BoundingBox>())
        {
            // Clearing the link hands placement to the body's Update; RemoveFromOwner restores it.
            box->ownerTransform = nullptr;
        }
    }
    RigidBody* body = object->GetComponent<RigidBody>();
    body->name = "RigidBody";
    if (serializer != nullptr)
    {
        body->Deserialize(*serializer);
    }
}

void RegisterPhysicsComponents()
{
    Factory* factory = Factory::GetInstance();
    factory->RegisterComponentCreator("BoundingBox", CreateBoundingBoxComponent);
    factory->RegisterComponentGetter("BoundingBox",
                                     [](GameObject* object) { return GetSerializable<BoundingBox>(object); });
    factory->RegisterComponentCreator("RigidBody", CreateRigidBodyComponent);
    factory->RegisterComponentGetter("RigidBody",
                                     [](GameObject* object) { return GetSerializable<RigidBody>(object); });
}
} // namespace KestrelEngine
