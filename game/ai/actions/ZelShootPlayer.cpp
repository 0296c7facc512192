/*
 * Halts the enemy, plays Attack and faces the player. Until the attack animation has finished, it
 * only waits. Once finished, it fires one shot, plays the sound and effect, starts a rest and
 * rewinds the attack for the next cycle.
 */
#include "game/ai/actions/ZelShootPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include "game/ai/ZelProjectileSystem.h"
#include "game/ai/enemies/ZelRangeEnemy.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelShootPlayer::Run()
{
    Play(owner, "Attack");
    SetVelocity(owner, Vec3());
    const Transform& self = TransformOf(owner);
    const Vec3 target = PlayerPosition();
    const bool left = target.x < self.position.x;
    Mirror(owner, left);
    if (Player() == nullptr || !CurrentFinished(owner) || PlayerDead() || haltPhysics)
    {
        return true;
    }
    const float side = left ? -kMuzzleReach : kMuzzleReach;
    // The side offset scales with the enemy's x scale. Facing right with scale.x 100 puts the
    // muzzle 25 right and 15 up.
    const Vec3 muzzle(self.position.x + side * self.scale.x, self.position.y + kMuzzleLift, self.position.z);
    if (ZelProjectileSystem* gun = owner->GetComponent<ZelProjectileSystem>())
    {
        // The owner's live position is the range origin. When the muzzle and target coincide, the
        // sight's direction chooses the facing.
        gun->Fire(muzzle, target, self.position, data->sight.x > 0.0f);
    }
    Sound("EnemyShoot");
    if (ZelRangeEnemy* range = owner->GetComponent<ZelRangeEnemy>())
    {
        range->PlayAttackEffect();
    }
    data->idle = true;
    Timer::GetInstance()->Reset(data->idleTimer);
    if (SpriteAnim* attack = Current(owner))
    {
        attack->Reset();
    }
    return true;
}
