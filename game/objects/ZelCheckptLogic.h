#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include "engine/math/Vec3.h"
#include <array>
#include <string>

// A checkpoint: touching it moves the respawn point to it (plus an offset), lights it and, the first
// time, plays "CheckPoint". Registered as "CheckptLogic"; record: unlit texture, lit texture, offset x,
// offset y.
class ZelCheckptLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    // Capacity of the panel's name fields, terminator included.
    static constexpr std::size_t kNameCapacity = 50;

    bool Inspect(KestrelEngine::GameObject* object) override;
    // Level revisit: unlit, not reached.
    void Reset() override;
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer& serializer) override;

    // The owner's position plus the offset, at the owner's depth.
    KestrelEngine::Vec3 RespawnPoint() const;
    // Touched: lit; the first touch since the last reset also plays "CheckPoint" and marks it reached.
    void Reach();

    // Only x and y are used.
    KestrelEngine::Vec3 offset;
    // [0] unlit, [1] lit.
    std::array<std::string, 2> textures;
    bool reached = false;

private:
    void InspectNames();
    void InspectOffset();
};
