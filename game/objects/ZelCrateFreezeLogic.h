#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <array>
#include <string>

namespace KestrelEngine
{
class RigidBody;
}

// A crate's three looks (normal, frozen, vanishing) and its freeze: a frozen crate slides until its
// 5 s thaw timer ticks. Box spawners make it vanish and bring it back. Registered as "FreezeLogic";
// record: normal, frozen and vanishing texture words, frozen (int), thaw timer id (int, ignored: a
// frozen crate always gets its own timer).
class ZelCrateFreezeLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    // A timer id no timer has.
    static constexpr int kNoTimer = -1;
    static constexpr float kThawSeconds = 5.0f;
    enum Look
    {
        NormalLook = 0,
        FrozenLook = 1,
        VanishLook = 2
    };

    // Friction sets written into a crate's body: (static, dynamic, restitution).
    static void SetNormalFriction(KestrelEngine::RigidBody& body);
    static void SetSlipperyFriction(KestrelEngine::RigidBody& body);

    // Thaws when the thaw timer ticks.
    void Update() override;
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer& serializer) override;

    // The Solid's Left Shift: slippery, a fresh 5 s thaw countdown, the "Frozen" look shown at once.
    void Freeze();
    // A spawn starts: "Despawn" from its start, normal friction, the crate's own quad invisible, not
    // frozen and no thaw countdown.
    void Despawn();
    // A spawn ends: "Normal" from its start, the crate's own quad opaque white.
    void Restore();

    int thawTimer = kNoTimer;
    std::array<std::string, 3> textures;
    bool frozen = false;

private:
    KestrelEngine::RigidBody* Body() const;
    void StartThawTimer();
    void ShowNow();
    void PlayFromStart(const std::string& animation);
    void CopyMatrixToMesh();

    // The one countdown this crate ever makes; every freeze rewinds it.
    int ownThawTimer = kNoTimer;
};
