/*
 * Shared build and runtime for the shield enemies, with the tree file, effect timing and record
 * layout taken from the Kind given at construction. Deserialize reads either one point or a
 * waypoint list and then calls Build. Build makes the hit spark and dust effects, the animations
 * and the tree. Update hides effects that have finished, and PlayAttackEffect shows both effects
 * beside the enemy on its facing side.
 */
#include "game/ai/enemies/ZelShieldEnemy.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpritesHandler.h"
#include "game/ai/EnemySheets.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyAttachment.h"
#include "game/ai/ZelEnemyData.h"
#include "game/ai/ZelEnemyRecord.h"
#include "game/ai/ZelRoot.h"

using namespace KestrelEngine;
using EnemySheets::Setup;

// The Kind is stored by value, but the tree file name is only a pointer, so it must outlive the
// enemy.
ZelShieldEnemy::ZelShieldEnemy(const Kind& enemyKind)
    : ZelBehaviourTree(std::make_shared<ZelRoot>()), kind(enemyKind)
{
}

void ZelShieldEnemy::Deserialize(Serializer& serializer)
{
    // The sentry reads a single point; the patrol reads a list.
    if (kind.singlePoint)
    {
        ZelEnemyRecord::ReadSinglePoint(serializer, *data);
    }
    else
    {
        ZelEnemyRecord::ReadList(serializer, *data);
    }
    Build();
}

void ZelShieldEnemy::Build()
{
    if (owner == nullptr)
    {
        // Without an owner nothing is built and the effect pointers stay null, so PlayAttackEffect
        // returns early.
        return;
    }
    ZelEnemyRecord::CheckArchetype(*owner);
    // 0.1 s for the sentry and 0.15 s for the patrol, applied to both effects.
    const float step = kind.effectSecondsPerFrame;
    hitSpark = EnemySheets::MakeEffect(owner, "FX_Hit_Spark_5.png", Setup{4, 1, step, false, -1, -1});
    dust = EnemySheets::MakeEffect(owner, "FX_Dust_1.png", Setup{4, 2, step, false, 2, -1});
    SpritesHandler* sprites = owner->AddComponent<SpritesHandler>();
    PlayerSheets::AddAnimation(*sprites, "Idle", "Enemy_Shield_Idle.png", Setup{4, 3, 0.2f, true, 3, -1});
    PlayerSheets::AddAnimation(*sprites, "Attack", "Enemy_Shield_Attack.png",
                               Setup{4, 2, 0.15f, false, 2, -1});
    PlayerSheets::AddAnimation(*sprites, "Walk", "Enemy_Shield_Walk.png", Setup{4, 2, 0.1f, true, 2, -1});
    PlayerSheets::AddAnimation(*sprites, "Death", "Enemy_Shield_Death.png", Setup{3, 4, 0.1f, false, 4, -1});
    sprites->Play("Idle");
    // Starts at the first waypoint, or at kNoWaypoint when there are none, as for a sentry whose
    // single point was not stored in the list.
    data->currentWaypoint = data->waypoints.empty() ? ZelEnemyData::kNoWaypoint : 0;
    // The tree comes last, after the record is read and the waypoint index is set.
    BuildTreeFromFile(GamePath(GameKey::ArchetypeFolder) + kind.treeFile);
}

void ZelShieldEnemy::Update()
{
    ZelBehaviourTree::Update();
    EnemySheets::HideWhenDone(dust);
    // Each effect is hidden on its own once its animation is done.
    EnemySheets::HideWhenDone(hitSpark);
}

void ZelShieldEnemy::Reset()
{
    ZelBehaviourTree::Reset();
    ZelEnemyRecord::RestoreBody(owner);
}

void ZelShieldEnemy::PlayAttackEffect()
{
    if (owner == nullptr || hitSpark == nullptr || dust == nullptr)
    {
        return;
    }
    const Transform& self = EnemyWorld::TransformOf(owner);
    // A sight.x of zero counts as facing left.
    const bool right = data->sight.x > 0.0f;
    const float x = self.position.x + (right ? 1.0f : -1.0f) * self.scale.x / 3.0f;
    // The sheets face left: mirrored shows them to the right.
    EnemySheets::ShowEffect(hitSpark, x, self.position.y, self.position.z, right);
    EnemySheets::ShowEffect(dust, x, self.position.y, self.position.z, right);
}
