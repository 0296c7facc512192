/*
 * Builds and runs the shotgun enemy. After Deserialize reads the record, Build attaches a muzzle
 * flash effect, the sprite animations, a projectile system and the behaviour tree from its
 * archetype file. Each Update runs the tree, then hides the flash once its animation has played
 * out. PlayAttackEffect shows the flash beside the gun on the side the enemy faces, and Reset
 * restores both the tree and the body.
 */
#include "game/ai/enemies/ZelRangeEnemy.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "game/ai/EnemySheets.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyAttachment.h"
#include "game/ai/ZelEnemyData.h"
#include "game/ai/ZelEnemyRecord.h"
#include "game/ai/ZelProjectileSystem.h"
#include "game/ai/ZelRoot.h"

using namespace KestrelEngine;
using EnemySheets::Setup;

namespace
{
// These three values are passed to the projectile system when Build adds it.
constexpr int kShots = 5;
constexpr float kShotSpeed = 150.0f;
constexpr float kShotSize = 14.0f;
// Height above the enemy's centre at which the muzzle flash is shown.
constexpr float kFlashLift = 20.0f;
// The first attack starts on its last frame of the top row, so it plays out in 6 steps, not 10.
constexpr int kFirstAttackRow = 1;
constexpr int kFirstAttackFrame = 4;
} // namespace

// Every tree starts from a fresh root node; its nodes are built later from the archetype file.
ZelRangeEnemy::ZelRangeEnemy() : ZelBehaviourTree(std::make_shared<ZelRoot>()) {}

void ZelRangeEnemy::Deserialize(Serializer& serializer)
{
    // The record is read before Build because nodes such as the sight checks take the sight
    // vector's length when they are constructed.
    ZelEnemyRecord::ReadList(serializer, *data);
    Build();
}

void ZelRangeEnemy::Build()
{
    // Without an owner nothing is built and muzzleFlash stays null, so PlayAttackEffect returns
    // early.
    if (owner == nullptr)
    {
        return;
    }
    ZelEnemyRecord::CheckArchetype(*owner);
    muzzleFlash = EnemySheets::MakeEffect(owner, "FX_Shotgun_Fire_1.png", Setup{3, 2, 0.1f, false, 2, -1});
    AddAnimations();
    owner->AddComponent<ZelProjectileSystem>(kShots, kShotSpeed, kShotSize, 0,
                                             GamePath(GameKey::TextureFolder) + "Bullet_small.png");
    // Starts at the first waypoint, or at kNoWaypoint when the list is empty, so the waypoint
    // check fails from the start.
    data->currentWaypoint = data->waypoints.empty() ? ZelEnemyData::kNoWaypoint : 0;
    // The tree is built last, once the record, the components and the waypoint index are in place.
    BuildTreeFromFile(GamePath(GameKey::ArchetypeFolder) + "Zel/RangeEnemy.txt");
    // The flash is left active but hidden until an attack shows it.
    muzzleFlash->active = true;
    muzzleFlash->hidden = true;
}

void ZelRangeEnemy::AddAnimations()
{
    SpritesHandler* sprites = owner->AddComponent<SpritesHandler>();
    using PlayerSheets::AddAnimation;
    AddAnimation(*sprites, "Idle", "Enemy_Shotgun_Idle_R.png", Setup{4, 3, 0.15f, true, 3, -1});
    AddAnimation(*sprites, "AlertIdle", "Enemy_Shotgun_Alert_Idle_R.png", Setup{4, 1, 0.15f, true, -1, -1});
    SpriteAnim* attack =
        AddAnimation(*sprites, "Attack", "Enemy_Shotgun_Attack_R.png", Setup{5, 2, 0.1f, false, 2, -1});
    AddAnimation(*sprites, "Walk", "Enemy_Shotgun_Idle_Walk_R.png", Setup{4, 2, 0.1f, true, 2, -1});
    AddAnimation(*sprites, "AlertWalk", "Enemy_Shotgun_Alert_Walk_R.png", Setup{4, 2, 0.1f, true, 2, -1});
    AddAnimation(*sprites, "ChangeIdle", "Enemy_Shotgun_Alert_to_Idle_R.png",
                 Setup{4, 1, 0.1f, false, -1, -1});
    AddAnimation(*sprites, "ChangeAlert", "Enemy_Shotgun_Idle_to_Alert_R.png",
                 Setup{4, 1, 0.1f, false, -1, -1});
    AddAnimation(*sprites, "Death", "Enemy_Shotgun_Death.png", Setup{3, 4, 0.1f, false, 4, -1});
    // Moves the attack sheet to the frame where the first attack begins, as the constants
    // describe.
    attack->SetVariant(kFirstAttackRow);
    attack->currentFrame = kFirstAttackFrame;
    // The mesh is marked as not uploaded after the frame change; an animation without a linked
    // mesh skips this.
    if (attack->linkedMesh != nullptr)
    {
        attack->linkedMesh->uploaded = false;
    }
    // The enemy starts on its Idle animation.
    sprites->Play("Idle");
}

void ZelRangeEnemy::Update()
{
    ZelBehaviourTree::Update();
    // Runs after the tree, so a flash that finishes during this frame is hidden in the same frame.
    EnemySheets::HideWhenDone(muzzleFlash);
}

void ZelRangeEnemy::Reset()
{
    ZelBehaviourTree::Reset();
    // The body is restored after the tree is reset.
    ZelEnemyRecord::RestoreBody(owner);
}

void ZelRangeEnemy::PlayAttackEffect()
{
    if (owner == nullptr || muzzleFlash == nullptr)
    {
        return;
    }
    const Transform& self = EnemyWorld::TransformOf(owner);
    // A sight.x of zero counts as facing left.
    const bool right = data->sight.x > 0.0f;
    // For example, a scale.x of 90 facing right places the flash 30 units to the right of the
    // centre.
    const float x = self.position.x + (right ? 1.0f : -1.0f) * self.scale.x / 3.0f;
    // The flash is drawn facing right.
    EnemySheets::ShowEffect(muzzleFlash, x, self.position.y + kFlashLift, self.position.z, !right);
}
