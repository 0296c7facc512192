#pragma once
#include "game/ai/enemies/ZelShieldEnemy.h"

// The shield enemy that stands guard at one point.
class ZelSentryEnemy : public ZelShieldEnemy
{
public:
    ZelSentryEnemy();
};
