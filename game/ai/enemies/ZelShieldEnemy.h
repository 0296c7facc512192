#pragma once
#include "engine/core/ISerializable.h"
#include "game/ai/ZelBehaviourTree.h"
#include <string>

class ZelEnemyAttachment;

// The shield enemy: walks or stands guard, strikes the player it reaches, and shows a hit spark and a
// puff of dust with each blow. The patrol and the sentry differ in their record, timings and tree.
class ZelShieldEnemy : public ZelBehaviourTree, public KestrelEngine::ISerializable
{
public:
    struct Kind
    {
        const char* treeFile;
        float effectSecondsPerFrame;
        bool singlePoint;
    };

    explicit ZelShieldEnemy(const Kind& kind);

    // The tree, then the effects that have played out hide.
    void Update() override;
    // Alive again, and solid again.
    void Reset() override;
    void PlayAttackEffect() override;

    // Reads the enemy record, then builds the enemy (effects, animations, tree).
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer&) override {}
    void Build();

    ZelEnemyAttachment* hitSpark = nullptr;
    ZelEnemyAttachment* dust = nullptr;

private:
    Kind kind;
};
