#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <string>

namespace KestrelEngine
{
class BoundingBox;
class GameObject;
class Serializer;
class Transform;
template <typename T>
void CreateComponent(GameObject* object, Serializer* serializer, const std::string& name);
} // namespace KestrelEngine

// A floor or wall switch. Its target is the object listed just before it in the level file: a door
// (opened while a floor switch is pressed or a wall switch is on) or a box spawner (started by a
// raised on flag). The game's interaction pass presses, releases and toggles it through its fields;
// its update turns them into door animations, door collision, spawns and its own look.
// Registered as "SwitchLogic"; record: kind word, on (int), reset off (int).
class ZelSwitchLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    static constexpr const char* kFloor = "Floor";
    static constexpr const char* kWall = "Wall";

    // Links to the last object of the current level's list (null, with one error, when there is none)
    // and builds the press flash, inactive.
    ZelSwitchLogic(KestrelEngine::BoundingBox* ownBox, KestrelEngine::Transform* ownTransform,
                   KestrelEngine::GameObject* switchOwner);

    void Update() override;
    // Level revisit: no presser; on := not reset off.
    void Reset() override;
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer& serializer) override;

    bool IsFloor() const { return kind == kFloor; }
    bool IsWall() const { return kind == kWall; }

    // The owner's; not owned.
    KestrelEngine::BoundingBox* box = nullptr;
    KestrelEngine::Transform* transform = nullptr;
    // A door or a box spawner; null when the switch had no object before it. Not owned.
    KestrelEngine::GameObject* target = nullptr;
    // The press flash; belongs to the entity manager.
    KestrelEngine::GameObject* pressEffect = nullptr;
    bool pressed = false;
    bool effectShown = false;
    bool resetOff = true;
    // A wall switch's state (door open); for a spawner target, a pending spawn request.
    bool on = false;
    std::string kind;
    // The box pressing a floor switch (the player's or a crate's); not owned.
    KestrelEngine::BoundingBox* presser = nullptr;

private:
    void BuildPressEffect();
    void ReportTarget() const;
    void ReleaseInactivePresser();
    void HideIdleSpawner();
    void SyncDoorBox();
    void StartSpawn();
    void DriveDoor();
    void ShowLook();
    void EndPressEffect();
};

namespace KestrelEngine
{
// "SwitchLogic": a linked box, the switch, a sprite set (with the floor-switch animations on an object
// named "FloorSwitch") and the record.
template <>
void CreateComponent<ZelSwitchLogic>(GameObject* object, Serializer* serializer, const std::string& name);
} // namespace KestrelEngine
