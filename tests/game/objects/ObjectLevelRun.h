#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "game/states/LevelRun.h"
#include <string>

namespace ObjectsTest
{
// The level runner on the object levels of tests/game/states/levels: level 20 holds one of each object
// ("LevelData_20.txt" lists them in the order of the indices below), level 21 the objects whose links
// are bad data.
class ObjectLevelRun : public StatesTest::LevelRun
{
public:
    static constexpr int kObjectLevel = 20;
    static constexpr int kBadLinkLevel = 21;
    enum Index
    {
        Door = 0,
        FloorSwitchOfDoor = 1,
        AutoDoor = 2,
        WallSwitchOfDoor = 3,
        CrateOfWallSpawner = 4,
        WallSpawner = 5,
        WallSwitchOfSpawner = 6,
        CrateOfFloorSpawner = 7,
        FloorSpawner = 8,
        FloorSwitchOfSpawner = 9,
        Platform = 10,
        Checkpoint = 11,
        PlayerSpawner = 12
    };

protected:
    KestrelEngine::GameObject* Object(int index, int levelIndex = kObjectLevel) const
    {
        return game->ObjectsOf(levelIndex).at(index);
    }
    template <typename T> T* Part(int index) const { return Object(index)->GetComponent<T>(); }
    static KestrelEngine::Transform* TransformOf(KestrelEngine::GameObject* object)
    {
        return object->GetComponent<KestrelEngine::Transform>();
    }
    static const std::string& Showing(KestrelEngine::GameObject* object)
    {
        return object->GetComponent<KestrelEngine::SpritesHandler>()->currentName;
    }
    static KestrelEngine::SpriteAnim* Animation(KestrelEngine::GameObject* object, const std::string& name)
    {
        return object->GetComponent<KestrelEngine::SpritesHandler>()->GetAnimation(name);
    }
    // Plays of an id since the fixture started.
    int Played(const std::string& id) const { return static_cast<int>(PlaysOf(id).size()); }
};
} // namespace ObjectsTest
