#pragma once
#include "game/ai/enemies/ZelShieldEnemy.h"

// The shield enemy that walks between its waypoints.
class ZelPatrolEnemy : public ZelShieldEnemy
{
public:
    ZelPatrolEnemy();
};
