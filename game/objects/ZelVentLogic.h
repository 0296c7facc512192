#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <map>

namespace KestrelEngine
{
class GameObject;
class Transform;
} // namespace KestrelEngine

// A vent through which the Liquid or the Gas travels to its partner vent. Vents pair in the order they
// are made, two by two within one level: a vent whose level made an odd number of them stays alone
// and leads nowhere. The interaction rules decide when the player enters one.
class ZelVentLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    // Every vent made so far and not yet destroyed, by creation number.
    static std::map<int, ZelVentLogic*> ventTable;
    static int ventCounter;
    // Forgets every vent and starts the count again (a new game).
    static void ResetVentTable();

    ZelVentLogic() = default;
    ZelVentLogic(const ZelVentLogic&) = delete;
    ZelVentLogic& operator=(const ZelVentLogic&) = delete;
    // Leaves the table; the partner becomes alone.
    ~ZelVentLogic() override;

    // Joins the table as a vent of the main game state's current level, paired with the last vent made
    // when that one belongs to the same level and is alone.
    void Init() override;

    void Deserialize(KestrelEngine::Serializer&) override {}
    void Serialize(KestrelEngine::Serializer&) override {}

    // Puts the player at the partner vent, on its layer and depth; ends any throw. Nothing when alone.
    void EnterVent();

    ZelVentLogic* linkedVent = nullptr;
    KestrelEngine::Transform* transform = nullptr;
    int level = 0;
    int number = -1;
};
