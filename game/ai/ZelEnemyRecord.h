#pragma once

namespace KestrelEngine
{
class GameObject;
class Serializer;
} // namespace KestrelEngine
struct ZelEnemyData;

// The enemy record of an archetype file and the rules an enemy archetype must keep.
namespace ZelEnemyRecord
{
// Speed, rest length, sight vector and view-cone angle, then a waypoint count and that many waypoints.
void ReadList(KestrelEngine::Serializer& file, ZelEnemyData& data);
// The same settings, then exactly one waypoint.
void ReadSinglePoint(KestrelEngine::Serializer& file, ZelEnemyData& data);

// Logs one error naming the archetype file for each rule broken so far (read when the enemy is made):
// object name "Enemy", texture "null", its box before its body, and a body that meets the map.
void CheckArchetype(const KestrelEngine::GameObject& enemy);
// Logs one error for what only shows once the level placed the enemy: waypoints off its height or
// depth, and a width too narrow to reach the player past both bodies.
void CheckPlacement(const KestrelEngine::GameObject& enemy, const ZelEnemyData& data);
// CheckPlacement on the first update of a placed enemy; checked remembers it was done.
void CheckPlacementOnce(const KestrelEngine::GameObject* enemy, const ZelEnemyData& data, bool& checked);
// A revisit brings a dead enemy back: its box answers again and its body moves again.
void RestoreBody(KestrelEngine::GameObject* enemy);
} // namespace ZelEnemyRecord
