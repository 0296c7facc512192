#pragma once
#include "engine/math/Vec3.h"
#include <string>
#include <vector>

namespace KestrelEngine
{
class GameObject;
class Map;
class RigidBody;
class SpriteAnim;
class Transform;
} // namespace KestrelEngine
class ZelPlayer;
struct ZelEnemyData;

// What the enemies' leaves, kinds and shots need of the running game: the player, the current layer and
// body list of the main game state, the enemy's own parts, its animation set and the sounds.
namespace EnemyWorld
{
// Null before the main game state has built its player.
ZelPlayer* Player();
// The player's current body position, or the origin without a player.
KestrelEngine::Vec3 PlayerPosition();
// -1 without a player.
int PlayerFormIndex();
bool PlayerDead();
KestrelEngine::Map* CurrentLayer();
int CurrentLevel();
const std::vector<KestrelEngine::RigidBody*>& LevelBodies();

KestrelEngine::Transform& TransformOf(KestrelEngine::GameObject* object);
// Contact bits of the body against the current layer; none without a layer or a body.
int MapContacts(const KestrelEngine::RigidBody* body);

// The enemy's animation set: plays without rewinding; unknown names are ignored.
void Play(KestrelEngine::GameObject* enemy, const std::string& name);
void Restart(KestrelEngine::GameObject* enemy, const std::string& name);
// The animation being shown, or null.
KestrelEngine::SpriteAnim* Current(KestrelEngine::GameObject* enemy);
bool CurrentFinished(KestrelEngine::GameObject* enemy);
// Mirrors the current animation (facing left) or not, and refreshes its corners.
void Mirror(KestrelEngine::GameObject* enemy, bool left);
void SetFlip(KestrelEngine::SpriteAnim* anim, bool left);
void SetVelocity(KestrelEngine::GameObject* enemy, const KestrelEngine::Vec3& velocity);

// The view cone from the enemy along its sight, with the given range, and the player less than the
// enemy's height above or below it.
bool SeesPlayer(KestrelEngine::GameObject* enemy, const ZelEnemyData& data, float range);

// A one-shot at the sound's own volume.
void Sound(const char* id);
} // namespace EnemyWorld
