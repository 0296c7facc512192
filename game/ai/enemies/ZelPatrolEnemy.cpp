/*
 * Shield enemy with the patrol tree, 0.15 s effect frames and a waypoint list.
 */
#include "game/ai/enemies/ZelPatrolEnemy.h"

ZelPatrolEnemy::ZelPatrolEnemy() : ZelShieldEnemy(Kind{"Zel/PatrolEnemy.txt", 0.15f, false}) {}
