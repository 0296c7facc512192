#pragma once
#include "engine/core/ISerializable.h"
#include "game/ai/ZelBehaviourTree.h"

class ZelEnemyAttachment;

// The shotgun enemy: raises its gun when the player comes near in height and shoots at it, with a
// muzzle flash for every shot.
class ZelRangeEnemy : public ZelBehaviourTree, public KestrelEngine::ISerializable
{
public:
    ZelRangeEnemy();

    // The tree, then a flash that has played out hides.
    void Update() override;
    // Alive again, and solid again.
    void Reset() override;
    void PlayAttackEffect() override;

    // Reads the enemy record, then builds the enemy (flash, animations, gun, tree).
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer&) override {}
    void Build();

    ZelEnemyAttachment* muzzleFlash = nullptr;

private:
    void AddAnimations();
};
