#pragma once
#include "engine/core/GameObject.h"
#include <string>

// A picture that belongs to an enemy (its alert icon, its attack effects) but is an object of its own.
// It hides itself whenever its enemy is out of play (dead, or its level left), so it never shows in
// another level.
class ZelEnemyAttachment : public KestrelEngine::GameObject
{
public:
    ZelEnemyAttachment(std::string vertexShaderPath, std::string fragmentShaderPath);

    void Update() override;

    KestrelEngine::GameObject* anchor = nullptr;
};
