#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <string>

namespace KestrelEngine
{
class GameObject;
}
class ZelCrateFreezeLogic;

// Brings its crate back: started by a switch, it makes the crate vanish, holds the player still, puts
// the crate just under itself at 0.9 s and 1.8 s and ends at 2.5 s with the crate in place again. Its
// crate is the object listed just before it in the level file. Registered as "BoxSpawner"; record:
// the spawn animation's texture word.
class ZelBoxSpawner : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    static constexpr float kSpawnSeconds = 2.5f;
    static constexpr float kDropSeconds = 0.9f;
    static constexpr float kDropBelow = 30.0f;

    // Links to the last object of the current level's list (null, with one error, when there is none
    // or when it carries no FreezeLogic).
    void Init() override;
    void Update() override;
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer& serializer) override;

    // Starts a spawn; callers start one only while not spawning.
    void Spawn();

    int spawnTimer = -1;
    int dropTimer = -1;
    // Not owned; null when the spawner has no crate.
    KestrelEngine::GameObject* crate = nullptr;
    std::string texture;
    bool spawning = false;

private:
    ZelCrateFreezeLogic* CrateLogic() const;
    void StartTimers();
    void HoldPlayer();
    void PlaceCrate();
    void EndSpawn();
};
