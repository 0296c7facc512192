#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include "engine/math/Vec3.h"
#include <functional>

namespace KestrelEngine
{
class BoundingBox;
class GameObject;
class Transform;

// World units per second squared; never changed.
extern const Vec3 gravity;
// Stops all integration while set (death, pause tablet, dialogues); forces still turn into velocity.
extern bool haltPhysics;

// The physical body of a game object. Position and velocity are those of the owner's Transform; the
// body keeps the collision size, the friction and restitution coefficients, the behaviour flags and the
// sides that touch the tile map and other bodies.
class RigidBody : public Component, public ISerializable
{
public:
    // The main game state's body list of the current level: the "RigidBody" creator reports every body
    // it makes, and the inspector's "Remove Component" every body it removes. Empty until the game fills
    // them (the engine names no game class).
    static std::function<void(RigidBody*)> levelBodyAdded;
    static std::function<void(RigidBody*)> levelBodyRemoved;

    // With a box the body takes the owner's box or adds one. Made through GameObject::AddComponent the
    // owner is only known at Init, which then attaches the box.
    explicit RigidBody(GameObject* bodyOwner = nullptr, bool withBox = true, bool boxDebugQuad = true);
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;
    ~RigidBody() override = default;

    void Init() override;
    // Once per frame: integrates, turns the accumulated force into velocity and places the box.
    void Update() override;
    bool Inspect(GameObject* object) override;
    // Level restart: no pass-through, no last toucher, no body contacts.
    void Reset() override;

    // The motion step; nothing while haltPhysics is set or the body is static.
    void Integrate();
    void AddForce(const Vec3& f);
    // velocity += impulse x inverseMass at once; callers check isStatic.
    void ApplyImpulse(const Vec3& impulse);

    // The collision size; not positive means the owner's Transform scale.
    float GetWidth() const;
    float GetHeight() const;

    // Sides of this body whose probe points lie inside the other body's box.
    int ProbeContacts(const RigidBody& other) const;
    // Sets this body on, under or beside the other (which never moves); both store the contact bits.
    int ResolveStacking(RigidBody& other);
    // Sliding friction on a floor, as a force for the next Update.
    void ApplyFriction(float coefficient);
    // Tangential impulse after a contact impulse j along normal between a and b.
    static void ApplyFrictionImpulse(RigidBody& a, float staticA, float dynamicA, RigidBody& b, float staticB,
                                     float dynamicB, const Vec3& normal, float j);

    // Record: width, height, gravity, stack response, parent behaviour, dynamic stack (ints), mass,
    // reserved.
    void Deserialize(Serializer& serializer) override;
    // The serialiser has no writer yet: nothing is written.
    void Serialize(Serializer& serializer) override;

    // What the inspector's "Remove Component" does: the box follows the owner by itself again, the
    // body leaves the level's list and the owner (which destroys it).
    void RemoveFromOwner();

    // Null without an owner.
    Transform* OwnerTransform() const;

    Vec3 force;
    // How far the latest integration moved the body (zero when it did not move): the tile layer tells a
    // floor the body has just sunk into from a wall it walked into by where the body came from.
    Vec3 lastStep;
    BoundingBox* box = nullptr;
    float width = -1.0f;
    float height = -1.0f;
    float staticFriction = 0.9f;
    float dynamicFriction = 0.8f;
    float restitution = 0.8f;
    float savedWidth = -1.0f;
    float savedHeight = -1.0f;
    float mass = 1.0f;
    float inverseMass = 1.0f;
    float reserved = -1.0f;
    int bodyContactFlags = 0;
    int mapContactFlags = 0;
    RigidBody* lastToucher = nullptr;
    bool stackResponse = true;
    bool parentBehavior = false;
    bool dynamicStack = false;
    bool gravityOn = true;
    bool isStatic = false;
    bool passThrough = false;

private:
    void AttachBox();
    void CarryRiders(Vec3 step);

    bool wantsBox = true;
    bool boxDebugQuad = true;
    bool boxAttached = false;
};

// 1 / mass, and 0 for a mass that is not positive (such a body takes no force or impulse).
float InverseMassOf(float mass);
} // namespace KestrelEngine
