/*
 * Runs every update until the death animation ends. It halts the enemy, turns its box off, makes
 * its body static, plays Death and clears spotted.
 */
#include "game/ai/actions/ZelDeath.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelDeath::Run()
{
    SetVelocity(owner, Vec3());
    if (BoundingBox* box = owner->GetComponent<BoundingBox>())
    {
        box->enabled = false;
    }
    if (RigidBody* body = owner->GetComponent<RigidBody>())
    {
        body->isStatic = true;
    }
    Play(owner, "Death");
    data->spotted = false;
    // On the finishing update the owner goes inactive and the animation is rewound.
    if (CurrentFinished(owner))
    {
        owner->active = false;
        Current(owner)->Reset();
    }
    return true;
}
