/*
 * Implements a body's per-frame motion and its editing. Update first integrates: gravity scaled by
 * kGravityFactor is added to the owner Transform's velocity, speed is capped, the position moves
 * by velocity times the clamped frame delta, and riders are carried along. Update then turns the
 * force gathered through AddForce since the last frame into velocity, clears it, and places the
 * box at the new position. Deserialize reads the record and derives inverseMass, which the force
 * step and ApplyImpulse depend on. The inspector edits mass and flags and can remove the body,
 * after which it must not be touched.
 */
#include "engine/physics/RigidBody.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/ContactBits.h"
#include <cmath>
#include <imgui.h>

namespace KestrelEngine
{
const Vec3 gravity(0.0f, -1470.0f, 0.0f);
bool haltPhysics = false;

std::function<void(RigidBody*)> RigidBody::levelBodyAdded;
std::function<void(RigidBody*)> RigidBody::levelBodyRemoved;

namespace
{
constexpr float kNearZero = 1e-5f;
constexpr float kMaxSpeed = 900.0f;
constexpr float kGravityFactor = 0.99f;

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

float InverseMassOf(float mass)
{
    // For example, a mass of 4 gives 0.25.
    return mass > 0.0f ? 1.0f / mass : 0.0f;
}

RigidBody::RigidBody(GameObject* bodyOwner, bool withBox, bool debugQuad)
    : wantsBox(withBox), boxDebugQuad(debugQuad)
{
    owner = bodyOwner;
    if (owner != nullptr)
    {
        // Without an owner here, the box waits for Init.
        AttachBox();
    }
}

void RigidBody::Init()
{
    if (owner != nullptr)
    {
        AttachBox();
    }
}

void RigidBody::AttachBox()
{
    // The boxAttached flag makes the second of the constructor and Init calls do nothing, and a
    // body made without a box never gets one.
    if (boxAttached || !wantsBox)
    {
        return;
    }
    boxAttached = true;
    // An existing box is reused rather than doubled; the debug-quad setting applies only to a box
    // this body adds.
    box = owner->HasComponent<BoundingBox>() ? owner->GetComponent<BoundingBox>()
                                             : owner->AddComponent<BoundingBox>(boxDebugQuad);
}

Transform* RigidBody::OwnerTransform() const
{
    return owner != nullptr ? owner->GetComponent<Transform>() : nullptr;
}

float RigidBody::GetWidth() const
{
    // A positive stored size wins. Without an owner, the non-positive stored value (-1 by default)
    // is returned.
    if (width > 0.0f)
    {
        return width;
    }
    const Transform* transform = OwnerTransform();
    return transform != nullptr ? transform->scale.x : width;
}

float RigidBody::GetHeight() const
{
    if (height > 0.0f)
    {
        return height;
    }
    const Transform* transform = OwnerTransform();
    return transform != nullptr ? transform->scale.y : height;
}

void RigidBody::Update()
{
    Transform* transform = OwnerTransform();
    if (transform == nullptr)
    {
        return;
    }
    // Integration runs before the force conversion, so a force added this frame moves the position
    // only from the next frame on.
    Integrate();
    const float step = ClampedFrameDelta();
    if (std::fabs(inverseMass) > kNearZero)
    {
        transform->velocity += force * (step * inverseMass);
    }
    force = Vec3();
    // The box is placed even for static or halted bodies, so it tracks positions set elsewhere.
    if (box != nullptr)
    {
        box->SetBounds(transform->position, GetWidth(), GetHeight());
    }
}

void RigidBody::Integrate()
{
    Transform* transform = OwnerTransform();
    // This reset happens before the early return, so a halted or static body never keeps an older
    // step.
    lastStep = Vec3();
    if (haltPhysics || isStatic || transform == nullptr)
    {
        return;
    }
    const float step = ClampedFrameDelta();
    const Vec3 acceleration = gravityOn ? gravity : Vec3();
    Vec3& velocity = transform->velocity;
    // With a 1/60 s step, 1470 × 0.99 / 60 ≈ 24.26 units per second are added along −y.
    velocity += acceleration * (step * kGravityFactor);
    const float speedSquared = Dot(velocity, velocity);
    // Comparing squares avoids a square root on most frames. A velocity of (900, 900) has length ≈
    // 1272.8 and is scaled by ≈ 0.707 to length 900, keeping its direction.
    if (speedSquared > kMaxSpeed * kMaxSpeed)
    {
        velocity = velocity * (kMaxSpeed / std::sqrt(speedSquared));
    }
    const Vec3 moved = velocity * step;
    transform->position += moved;
    lastStep = moved;
    // Riders receive the movement after the cap, so they stay in step with the carrier.
    CarryRiders(moved);
}

void RigidBody::CarryRiders(Vec3 step)
{
    Transform* transform = OwnerTransform();
    // Integrate has already checked the Transform, so it is not null here.
    if (transform->riders.empty())
    {
        return;
    }
    // A carrier blocked on a side does not drag its riders through that side.
    const int flags = bodyContactFlags | mapContactFlags;
    if (((flags & kContactBottom) != 0 && step.y < 0.0f) || ((flags & kContactTop) != 0 && step.y > 0.0f))
    {
        step.y = 0.0f;
    }
    if (((flags & kContactRight) != 0 && step.x > 0.0f) || ((flags & kContactLeft) != 0 && step.x < 0.0f))
    {
        step.x = 0.0f;
    }
    // A step of (3, -2) with the bottom contact set moves each rider by (3, 0); only positions
    // change, not rider velocities.
    for (Transform* rider : transform->riders)
    {
        rider->position += step;
    }
}

void RigidBody::AddForce(const Vec3& f)
{
    // Forces add up until the next Update consumes them.
    if (!isStatic)
    {
        force += f;
    }
}

void RigidBody::ApplyImpulse(const Vec3& impulse)
{
    if (Transform* transform = OwnerTransform())
    {
        // A mass that is not positive gives inverse mass 0, so the impulse then changes nothing.
        transform->velocity += impulse * inverseMass;
    }
}

void RigidBody::Reset()
{
    passThrough = false;
    lastToucher = nullptr;
    bodyContactFlags = 0;
}

void RigidBody::Deserialize(Serializer& serializer)
{
    RecordReader record(serializer, "\"RigidBody\" record");
    record.Float("width", width);
    record.Float("height", height);
    record.Flag("gravityOn", gravityOn);
    record.Flag("stackResponse", stackResponse);
    record.Flag("parentBehavior", parentBehavior);
    record.Flag("dynamicStack", dynamicStack);
    record.Float("mass", mass);
    record.Float("reserved", reserved);
    record.ReportShort();
    savedWidth = width;
    savedHeight = height;
    // A record mass of 0 or less leaves the body unmoved by forces and impulses.
    inverseMass = InverseMassOf(mass);
}

void RigidBody::Serialize(Serializer& /*serializer*/) {}

void RigidBody::RemoveFromOwner()
{
    GameObject* object = owner;
    if (object == nullptr)
    {
        return;
    }
    // This restores the Transform link that the RigidBody creator cleared, so the box keeps
    // following the owner once the body is gone.
    if (BoundingBox* ownBox = object->GetComponent<BoundingBox>())
    {
        ownBox->ownerTransform = object->GetComponent<Transform>();
    }
    // An empty std::function would throw if called.
    if (levelBodyRemoved)
    {
        levelBodyRemoved(this);
    }
    object->RemoveComponent<RigidBody>(); // deletes this body
}

namespace
{
const ImVec4 kLabelGreen(0.0f, 1.0f, 0.0f, 1.0f);

void FlagRow(const char* label, bool* flag)
{
    ImGui::Checkbox(label, flag);
    ImGui::SameLine(25.0f);
    ImGui::NewLine();
}
} // namespace

bool RigidBody::Inspect(GameObject* /*object*/)
{
    bool keep = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("RigidBody", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Columns(2, "RigidBody", true);
        ImGui::Separator();
        ImGui::TextColored(kLabelGreen, "Mass: ");
        ImGui::SameLine(55.0f);
        ImGui::PushItemWidth(70.0f);
        // The inverse mass follows only when the record is read again.
        ImGui::DragFloat("###m", &mass, 1.0f, 0.0f, 0.0f, "%.3f");
        ImGui::PopItemWidth();
        ImGui::NextColumn();
        FlagRow("Gravity", &gravityOn);
        FlagRow("Stack response", &stackResponse);
        FlagRow("Parent behavior", &parentBehavior);
        ImGui::Columns(1);
        ImGui::Separator();
        FlagRow("Dynamic to dynamic stack behavior", &dynamicStack);
        ImGui::NewLine();
        ImGui::NewLine();
        ImGui::SameLine(100.0f);
        if (ImGui::Button("Remove Component"))
        {
            // Removal waits until the tree node and style var are popped, keeping ImGui's push and
            // pop calls balanced.
            keep = false;
        }
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    if (!keep)
    {
        // Last: the body is gone afterwards.
        RemoveFromOwner();
    }
    // False tells the caller the component no longer exists.
    return keep;
}
} // namespace KestrelEngine
