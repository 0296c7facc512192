/*
 * Gives enemy code one narrow view of the running game. Each game query goes through the main game
 * state singleton only when it exists; before that it answers a neutral value: null, the origin,
 * -1, 0, no contacts or an empty list. The other helpers work on the enemy's own Transform, its
 * sprite set and current animation, and the sound manager. They skip a missing sprite set rather
 * than fail.
 */
#include "game/ai/EnemyWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/Map.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/ZelEnemyData.h"
#include "game/audio/ZelSoundManager.h"
#include "game/map/ZelMap.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include <cmath>

using namespace KestrelEngine;

namespace EnemyWorld
{
ZelPlayer* Player()
{
    return ZelGameLogic::Exists() ? ZelGameLogic::GetInstance()->player : nullptr;
}

Vec3 PlayerPosition()
{
    const ZelPlayer* player = Player();
    if (player == nullptr || player->body == nullptr)
    {
        return Vec3();
    }
    return player->body->GetComponent<Transform>()->position;
}

int PlayerFormIndex()
{
    const ZelPlayer* player = Player();
    return player != nullptr ? player->formIndex : -1;
}

bool PlayerDead()
{
    const ZelPlayer* player = Player();
    return player != nullptr && player->lifeState == LifeState::Dead;
}

Map* CurrentLayer()
{
    return ZelGameLogic::Exists() ? ZelGameLogic::GetInstance()->currentLayer : nullptr;
}

int CurrentLevel()
{
    return ZelGameLogic::Exists() ? ZelGameLogic::GetInstance()->level : 0;
}

const std::vector<RigidBody*>& LevelBodies()
{
    // A function-local static, so the reference returned stays valid after the call even when
    // there is no game state.
    static const std::vector<RigidBody*> none;
    if (!ZelGameLogic::Exists())
    {
        return none;
    }
    const ZelGameLogic* game = ZelGameLogic::GetInstance();
    return game->BodiesOf(game->level);
}

// No null check: the object must have a Transform. SetVelocity and SeesPlayer here, and the alert
// icon's placement, all rely on this.
Transform& TransformOf(GameObject* object)
{
    return *object->GetComponent<Transform>();
}

int MapContacts(const RigidBody* body)
{
    const Map* layer = CurrentLayer();
    if (layer == nullptr || body == nullptr || body->owner == nullptr)
    {
        return 0;
    }
    return layer->ProbeBody(*body);
}

void Play(GameObject* enemy, const std::string& name)
{
    if (SpritesHandler* sprites = enemy->GetComponent<SpritesHandler>())
    {
        sprites->Play(name);
    }
}

void Restart(GameObject* enemy, const std::string& name)
{
    SpritesHandler* sprites = enemy->GetComponent<SpritesHandler>();
    // A missing sprite set and an unknown name both leave no animation, so nothing is rewound.
    if (SpriteAnim* anim = sprites != nullptr ? sprites->GetAnimation(name) : nullptr)
    {
        anim->Reset();
    }
}

SpriteAnim* Current(GameObject* enemy)
{
    const SpritesHandler* sprites = enemy->GetComponent<SpritesHandler>();
    return sprites != nullptr ? sprites->currentAnimation : nullptr;
}

bool CurrentFinished(GameObject* enemy)
{
    const SpriteAnim* anim = Current(enemy);
    return anim != nullptr && anim->IsFinished();
}

void SetFlip(SpriteAnim* anim, bool left)
{
    if (anim == nullptr)
    {
        return;
    }
    anim->flipX = left;
    if (anim->linkedMesh != nullptr)
    {
        // Clearing the flag makes the mesh send its corners again, so the new flip shows on the
        // next draw.
        anim->linkedMesh->uploaded = false;
    }
}

void Mirror(GameObject* enemy, bool left)
{
    SetFlip(Current(enemy), left);
}

void SetVelocity(GameObject* enemy, const Vec3& velocity)
{
    TransformOf(enemy).velocity = velocity;
}

bool SeesPlayer(GameObject* enemy, const ZelEnemyData& data, float range)
{
    if (Player() == nullptr)
    {
        return false;
    }
    const Transform& self = TransformOf(enemy);
    const Vec3 target = PlayerPosition();
    // Example: with scale y 64, a player 40 units higher is seen if it is also inside the cone. A
    // player 70 units higher is never seen, even inside the cone.
    return self.position.IsInViewCone(data.sight, target, range, data.sightAngle) &&
           std::fabs(target.y - self.position.y) < self.scale.y;
}

void Sound(const char* id)
{
    ZelSoundManager::GetInstance()->Play(id);
}
} // namespace EnemyWorld
