#pragma once
#include "../player/PlayerFormsFixture.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/ZelEnemyData.h"
#include "game/player/PlayerIds.h"
#include <cstdint>
#include <memory>
#include <string>

namespace EnemyTest
{
// The player fixture with the main game state pointing at its player (where the enemies look for it),
// short sounds for the enemies' ids too, and enemies made by hand: a game object named "Enemy" with a
// record of its own that leaves can be bound to.
class EnemyFixture : public PlayerTest::PlayerForms
{
protected:
    static constexpr const char* kEnemySounds[] = {"EnemyHit", "EnemyShoot", "EnemyDeath"};

    EnemyFixture()
    {
        AddEnemySounds();
        Game().player = player;
        data = std::make_shared<ZelEnemyData>();
    }
    ~EnemyFixture() override { Game().player = nullptr; }

    // A bare enemy object at the position with the scale.
    static KestrelEngine::GameObject* MakeEnemyObject(const KestrelEngine::Vec3& position,
                                                      const KestrelEngine::Vec3& scale)
    {
        KestrelEngine::GameObject* enemy =
            KestrelEngine::Factory::GetInstance()->Create<KestrelEngine::GameObject>();
        enemy->objectName = "Enemy";
        Place(enemy).position = position;
        Place(enemy).scale = scale;
        return enemy;
    }

    // The player's current body (and its box) placed at the point.
    void PutPlayer(const KestrelEngine::Vec3& point) const
    {
        Place(player->body).position = point;
        KestrelEngine::RigidBody* body = player->bodyRigidBody;
        if (body != nullptr && body->box != nullptr)
        {
            body->box->SetBounds(point, body->GetWidth(), body->GetHeight());
        }
    }
    void BeForm(int form) const { player->formIndex = form; }

    std::shared_ptr<ZelEnemyData> data;

private:
    void AddEnemySounds()
    {
        std::string database;
        const std::filesystem::path sounds = resources.Resources() / "Sounds";
        for (const char* id : kEnemySounds)
        {
            database += std::string(id) + " " + id + ".wav -1\n";
            AudioTest::WriteWav((sounds / (std::string(id) + ".wav")).string(),
                                AudioTest::Constant(2205, 1000), Platform::MixRate);
        }
        resources.Write("Data/Game/SoundDatabase.txt", database);
        ZelSoundManager::GetInstance()->LoadDatabase();
    }
};
} // namespace EnemyTest
