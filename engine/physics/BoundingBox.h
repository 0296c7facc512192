#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include "engine/math/Vec3.h"
#include <cstdint>

namespace KestrelEngine
{
class Mesh;
class Transform;

// Shows every box's green debug quad. Nothing in the engine sets it: the game mirrors its debug mode.
extern bool debugDraw;

// Axis-aligned rectangle of a game object, the collider every contact test reads. Linked (ownerTransform
// set) it follows the owner by itself; driven (unlinked) a RigidBody or another component places it.
class BoundingBox : public Component, public ISerializable
{
public:
    explicit BoundingBox(bool withDebugQuad = true);
    BoundingBox(const BoundingBox&) = delete;
    BoundingBox& operator=(const BoundingBox&) = delete;
    // The debug quad and the own transform belong to the factory.
    ~BoundingBox() override = default;

    void Update() override;
    void Draw() override;
    bool Inspect(GameObject* object) override;

    // Places a driven box; a size that is not positive keeps the stored one.
    void SetBounds(const Vec3& position, float w, float h);
    // Strictly inside on x and y; a disabled box contains nothing.
    static bool ContainsPoint(const Vec3& point, const BoundingBox& box);

    // Record: width, height (kept unless positive), offsetX, offsetY.
    void Deserialize(Serializer& serializer) override;
    // The serialiser has no writer yet: nothing is written.
    void Serialize(Serializer& serializer) override;

    // Centre of the box (its own transform's position).
    const Vec3& Centre() const;

    // Counts every computing of any box's edges: equal counts mean no box has moved in between.
    static uint64_t edgeRevision;

    float right = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    Mesh* debugMesh = nullptr;
    Transform* transform = nullptr;
    Transform* ownerTransform = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

private:
    void ComputeEdges();
    void RefreshMatrix();
};
} // namespace KestrelEngine
