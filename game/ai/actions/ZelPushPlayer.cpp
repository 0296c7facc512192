/*
 * Each run restarts the rest countdown and acts on the player's form. A Liquid player is walked
 * through; a living Solid player is struck while physics runs. For any other case the velocity is
 * left unchanged. The enemy always faces the player when one exists.
 */
#include "game/ai/actions/ZelPushPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include "game/ai/enemies/ZelPatrolEnemy.h"
#include "game/ai/enemies/ZelSentryEnemy.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include <utility>

using namespace KestrelEngine;
using namespace EnemyWorld;

ZelPushPlayer::ZelPushPlayer(ZelComposite* parentNode, GameObject* ownerObject,
                             std::shared_ptr<ZelEnemyData> record)
    : ZelLeafOf(parentNode, ownerObject, std::move(record)), velocity(TransformOf(ownerObject).velocity)
{
}

bool ZelPushPlayer::Run()
{
    data->idle = true;
    Timer::GetInstance()->Reset(data->idleTimer);
    const int form = PlayerFormIndex();
    if (form == PlayerForm::Liquid)
    {
        // Walks along the sight at the record's speed.
        velocity = data->sight.Normalized() * data->speed;
        Play(owner, "Walk");
    }
    else if (form == PlayerForm::Solid && !PlayerDead() && !haltPhysics)
    {
        Strike();
    }
    if (Player() != nullptr)
    {
        Mirror(owner, PlayerPosition().x - TransformOf(owner).position.x < 0.0f);
    }
    return true;
}

void ZelPushPlayer::Strike()
{
    velocity = Vec3();
    Play(owner, "Attack");
    SpriteAnim* attack = Current(owner);
    // The kill and effects fire only while the animation shows that row and frame.
    if (attack != nullptr && attack->currentVariant == kBlowRow && attack->currentFrame == kBlowFrame)
    {
        Player()->Kill();
        Sound("EnemyHit");
        // Whichever of the two enemy components the owner has plays its attack effect.
        if (ZelSentryEnemy* sentry = owner->GetComponent<ZelSentryEnemy>())
        {
            sentry->PlayAttackEffect();
        }
        if (ZelPatrolEnemy* patrol = owner->GetComponent<ZelPatrolEnemy>())
        {
            patrol->PlayAttackEffect();
        }
    }
    // Rewinding a finished attack makes the strike loop.
    if (attack != nullptr && attack->IsFinished())
    {
        attack->Reset();
    }
}
