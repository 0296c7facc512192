/*
 * Builds a pooled particle as a coloured, textured quad with a rigid body that starts with gravity
 * off, and leaves it inactive. Spawn resets its motion, size, colour and lifetime and activates
 * it. Each Update then ages it, fades or shrinks it, reverses a swaying particle's sideways
 * motion, and passes on to GameObject::Update until its time runs out.
 */
#include "engine/physics/Particle.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/RigidBody.h"
#include <cmath>

namespace KestrelEngine
{
Particle::Particle(const Vec3& colour, const std::string& texturePath)
    : GameObject(EnginePath(EngineKey::WorldVertexShader), EnginePath(EngineKey::FragmentShader)),
      colour(colour)
{
    Mesh* mesh = GetComponent<Mesh>();
    mesh->BuildQuad();
    mesh->SetColor(colour, 1.0f);
    RefreshTransform();
    active = false;
    AddComponent<RigidBody>(this, true, false)->gravityOn = false;
    const std::string image =
        texturePath.empty() ? EnginePath(EngineKey::TextureFolder) + "White_Circle.png" : texturePath;
    mesh->SetTexture(image, kGlLinear);
}

void Particle::Spawn(const Vec3& direction, const Vec3& position, float speedValue, float lifetimeValue,
                     float sizeValue, const Vec3& colourValue, bool gravity, float* origin, float maxOffset)
{
    // The alpha keeps its last value: the fade writes it one update behind anyway.
    Transform* transform = GetComponent<Transform>();
    transform->position = position;
    transform->velocity = direction * speedValue;
    lifetime = lifetimeValue;
    remaining = lifetimeValue;
    RigidBody* body = GetComponent<RigidBody>();
    // The body's box takes the particle's size, so collision probes match what is drawn.
    body->width = sizeValue;
    body->height = sizeValue;
    colour = colourValue;
    oscillationOrigin = origin;
    initialSize = sizeValue;
    size = sizeValue;
    speed = speedValue;
    maxXOffset = maxOffset;
    body->gravityOn = gravity;
    RefreshTransform();
    active = true;
}

void Particle::Update()
{
    if (!active)
    {
        return;
    }
    const float step = ClampedFrameDelta();
    remaining -= step;
    // This uses the alpha from the previous update, before the expiry check, so the fade shown
    // runs one update behind.
    GetComponent<Mesh>()->SetColor(colour, alpha);
    if (remaining <= 0.0f)
    {
        active = false;
        return;
    }
    // For example, lifetime 2 and remaining 0.5 give 0.25: alpha 0.25, or a quarter of initialSize
    // when swaying.
    const float ratio = remaining / lifetime;
    if (oscillationOrigin == nullptr)
    {
        alpha = ratio;
    }
    else
    {
        size = ratio * initialSize;
    }
    Transform* transform = GetComponent<Transform>();
    transform->scale = Vec3(size, size, 0.0f);
    // For example, origin 100, maxXOffset 20 and x 125: 25 exceeds 20, so the x velocity is
    // reversed.
    if (oscillationOrigin != nullptr && std::fabs(*oscillationOrigin - transform->position.x) > maxXOffset)
    {
        transform->velocity.x = -transform->velocity.x;
    }
    GameObject::Update();
}
} // namespace KestrelEngine
