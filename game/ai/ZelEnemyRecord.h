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
// depth, and a width too narrow to reach the player past both bodies. Called as the level's record
// places it: by its first update physics may already have moved it a frame's fall.
void CheckPlacement(const KestrelEngine::GameObject& enemy, const ZelEnemyData& data);
// A revisit brings a dead enemy back: its box answers again and its body moves again.
void RestoreBody(KestrelEngine::GameObject* enemy);
} // namespace ZelEnemyRecord
