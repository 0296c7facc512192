#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <string>

namespace KestrelEngine
{
class GameObject;
class RigidBody;
class Serializer;
template <typename T>
void CreateComponent(GameObject* object, Serializer* serializer, const std::string& name);
} // namespace KestrelEngine

// A crumbling platform: once a body has stood on it, it cracks after 0.6 x duration, gives way after
// duration (body off, the rider loses its footing, "PlatformCrumble") and is hidden when the break
// animation ends. A level revisit restores it. Registered as "DecayLogic"; record: duration (float).
class ZelDecayLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    static constexpr float kCrackFraction = 0.6f;

    explicit ZelDecayLogic(KestrelEngine::RigidBody* platformBody);

    void Update() override;
    void Reset() override;
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer& serializer) override;

    // The platform's; not owned.
    KestrelEngine::RigidBody* body = nullptr;
    int breakTimer = -1;
    int crackTimer = -1;
    float duration = 0.0f;
    bool timersMade = false;
    bool decaying = false;

private:
    void ForgetRemovedBody();
    void StartTimers();
    void GiveWay();
};

namespace KestrelEngine
{
// "DecayLogic": a body (reported when the object had none), a sprite set with "PlatformBreak" and
// "DisappearingPlatform", the component and its record.
template <>
void CreateComponent<ZelDecayLogic>(GameObject* object, Serializer* serializer, const std::string& name);
} // namespace KestrelEngine
