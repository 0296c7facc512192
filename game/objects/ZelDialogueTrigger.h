#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <cstdint>
#include <string>

namespace KestrelEngine
{
class BoundingBox;
class GameObject;
class Serializer;
template <typename T>
void CreateComponent(GameObject* object, Serializer* serializer, const std::string& name);
} // namespace KestrelEngine

// An area that starts a dialogue when the player enters it (or, with needsUp, presses Up inside it).
// The first firing plays "Dialogue"; with onlyOnce it fires only the first time. Registered as
// "DialogueTrigger"; record: dialogue id, halt physics, only once, needs Up (ints, non-zero = true).
class ZelDialogueTrigger : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    explicit ZelDialogueTrigger(KestrelEngine::BoundingBox* ownBox);

    void Update() override;
    bool Inspect(KestrelEngine::GameObject* object) override;
    // Level revisit: not triggered, not inside.
    void Reset() override;
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer& serializer) override;

    // The owner's box; not owned.
    KestrelEngine::BoundingBox* box = nullptr;
    int32_t dialogueId = -1;
    bool onlyOnce = false;
    bool triggered = false;
    bool haltPhysics = false;
    bool inside = false;
    bool needsUp = false;
    // No box record came with the archetype: the area takes the size of the object's scale.
    bool areaFromScale = false;

private:
    bool WantsToFire() const;
    void Fire();
};

namespace KestrelEngine
{
// "DialogueTrigger": a box linked to the owner (added when missing), the trigger and its record.
template <>
void CreateComponent<ZelDialogueTrigger>(GameObject* object, Serializer* serializer, const std::string& name);
} // namespace KestrelEngine
