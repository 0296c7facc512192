#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <array>

// Marks an object as deadly to some of the player's forms. The interaction rules kill a player that
// touches it in such a form, and draw a nearby Gas towards an object deadly to the Gas.
class ZelDeathLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    // "DeathLogic flags" panel; false once its button removed the component.
    bool Inspect(KestrelEngine::GameObject* object) override;

    // Record: deadly to solid, liquid, gas (ints, non-zero = true).
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    // No writing serialiser exists: nothing is written.
    void Serialize(KestrelEngine::Serializer& serializer) override;

    // Whether touching kills the form with this index (0 Solid, 1 Liquid, 2 Gas); false for any other.
    bool IsDeadlyTo(int formIndex) const;

    // Indexed by form.
    std::array<bool, 3> deadly{};
};
