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

// An area that shows one of the player's key prompts while the player, in a matching form, stands in
// it, and hides it when the player leaves (if this area was the last to claim the prompt). Registered
// as "PopUpTrigger"; record: prompt id (0 Up, 1 Space), form mode (prompt 0: 0 or 2 for the Solid, 1
// for the Liquid and Gas).
class ZelPopUpTrigger : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    static constexpr int kUpPrompt = 0;
    static constexpr int kSpacePrompt = 1;

    explicit ZelPopUpTrigger(KestrelEngine::BoundingBox* ownBox);

    void Update() override;
    bool Inspect(KestrelEngine::GameObject* object) override;
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer& serializer) override;

    // The owner's box; not owned.
    KestrelEngine::BoundingBox* box = nullptr;
    int32_t promptId = kUpPrompt;
    int32_t formMode = 0;
    // No box record came with the archetype: the area takes the size of the object's scale.
    bool areaFromScale = false;

private:
    // The prompt to show to a player in this form, or -1 for none.
    int PromptFor(int formIndex) const;
};

namespace KestrelEngine
{
// "PopUpTrigger": a box linked to the owner (added when missing), the trigger and its record.
template <>
void CreateComponent<ZelPopUpTrigger>(GameObject* object, Serializer* serializer, const std::string& name);
} // namespace KestrelEngine
