#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <cstdint>

// A level exit: touching it sends the game to the transit level, at that level's named spawn point of
// the given index (the interaction pass does it). Registered as "SceneLogic"; record: transit level,
// player spawn index (ints).
class ZelSceneLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    bool Inspect(KestrelEngine::GameObject* object) override;
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer& serializer) override;

    int32_t transitLevel = 1;
    int32_t playerSpawnIndex = 0;
};
