#pragma once

namespace KestrelEngine
{
class GameObject;
class Serializer;

// Registers the "BoundingBox" and "RigidBody" creators and accessors with the factory.
void RegisterPhysicsComponents();

// "BoundingBox": adds the box, links it to the owner's Transform and reads its record.
void CreateBoundingBoxComponent(GameObject* object, Serializer* serializer);
// "RigidBody": adds the body once (reporting it through RigidBody::levelBodyAdded and unlinking the
// owner's box, which the body places from then on) and reads its record.
void CreateRigidBodyComponent(GameObject* object, Serializer* serializer);
} // namespace KestrelEngine
