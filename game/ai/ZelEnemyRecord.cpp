/*
 * Reads an enemy's record from an archetype file into the enemy's shared data, and checks the
 * archetype and its placement. Settings are read without checking each read, while a waypoint is
 * added only when all three of its coordinates read. Both read routines then start the idle timer.
 * The checks only log, one error per broken rule naming the archetype file, and change nothing.
 */
#include "game/ai/ZelEnemyRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/Serializer.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include <cmath>

using namespace KestrelEngine;

namespace
{
// Arrival counts all three axes within 3 units.
constexpr float kArrivalTolerance = 3.0f;
// Depth must match the enemy's z almost exactly, while height may differ by up to the arrival
// tolerance.
constexpr float kDepthTolerance = 1e-5f;

void ReadSettings(Serializer& file, ZelEnemyData& data)
{
    file.ReadFloat(data.speed);
    file.ReadFloat(data.idleTime);
    file.ReadFloat(data.sight.x);
    file.ReadFloat(data.sight.y);
    file.ReadFloat(data.sight.z);
    file.ReadFloat(data.sightAngle);
}

bool ReadWaypoint(Serializer& file, ZelEnemyData& data)
{
    Vec3 point;
    if (!file.ReadFloat(point.x) || !file.ReadFloat(point.y) || !file.ReadFloat(point.z))
    {
        return false;
    }
    data.waypoints.push_back(point);
    return true;
}

void StartIdleTimer(ZelEnemyData& data)
{
    // One new timer is started per record read, with the record's idle time as its length.
    data.idleTimer = Timer::GetInstance()->AddTimer(data.idleTime);
}

void Breach(const GameObject& enemy, const std::string& what)
{
    LogError("Enemy archetype \"" + enemy.archetypePath + "\": " + what);
}

// Position of a component in the object's list, or -1.
int IndexOf(const GameObject& enemy, const Component* component)
{
    // Compares pointers, so it finds this exact component, not merely one of the same type.
    for (std::size_t i = 0; i < enemy.components.size(); ++i)
    {
        if (enemy.components[i].get() == component)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}
} // namespace

namespace ZelEnemyRecord
{
void ReadList(Serializer& file, ZelEnemyData& data)
{
    ReadSettings(file, data);
    int count = 0;
    file.ReadInt(count);
    // The count is not trusted: reading stops at the first waypoint the file does not hold.
    for (int i = 0; i < count && ReadWaypoint(file, data); ++i)
    {
    }
    StartIdleTimer(data);
}

void ReadSinglePoint(Serializer& file, ZelEnemyData& data)
{
    ReadSettings(file, data);
    // A missing point is not reported; the enemy is then left with no waypoint.
    ReadWaypoint(file, data);
    StartIdleTimer(data);
}

void CheckArchetype(const GameObject& enemy)
{
    if (enemy.objectName != "Enemy")
    {
        Breach(enemy, "object name \"" + enemy.objectName + "\" is not \"Enemy\"; its own shots stop on it");
    }
    if (enemy.textureName != "null")
    {
        Breach(enemy, "texture \"" + enemy.textureName + "\" is not \"null\"; its animations do not show");
    }
    const RigidBody* body = enemy.GetComponent<RigidBody>();
    const BoundingBox* box = enemy.GetComponent<BoundingBox>();
    // Both components must exist, and the box must come earlier in the components list than the
    // body.
    if (body == nullptr || box == nullptr || IndexOf(enemy, box) > IndexOf(enemy, body))
    {
        Breach(enemy, "\"BoundingBox\" and then \"RigidBody\" must come before the enemy's record");
    }
    if (body != nullptr && !body->dynamicStack)
    {
        Breach(enemy, "\"Dynamic to dynamic stack behavior\" is off; the enemy falls through the map");
    }
}

void CheckPlacement(const GameObject& enemy, const ZelEnemyData& data)
{
    const Transform& self = *enemy.GetComponent<Transform>();
    for (const Vec3& point : data.waypoints)
    {
        // Example: an enemy at y 100 accepts waypoints from y 97 to 103, but rejects any waypoint
        // whose z differs from its own.
        if (std::fabs(point.y - self.position.y) > kArrivalTolerance ||
            std::fabs(point.z - self.position.z) > kDepthTolerance)
        {
            Breach(enemy, "a waypoint is off the enemy's height or depth; it can never be reached");
            // Only the first bad waypoint is reported.
            break;
        }
    }
    const RigidBody* body = enemy.GetComponent<RigidBody>();
    const ZelPlayer* player = EnemyWorld::Player();
    // Without the enemy's body, a player, or the player's solid-form object, the width rule cannot
    // be checked and is skipped.
    if (body == nullptr || player == nullptr || player->forms[PlayerForm::Solid].GetObject() == nullptr)
    {
        return;
    }
    const RigidBody* solid = player->forms[PlayerForm::Solid].GetObject()->GetComponent<RigidBody>();
    // Example: an enemy body width of 40 and a solid body width of 30 give 35, so scale x must
    // exceed 70. The negated test also reports a NaN scale.
    const float closest = 0.5f * body->GetWidth() + (solid != nullptr ? 0.5f * solid->GetWidth() : 0.0f);
    if (!(0.5f * self.scale.x > closest))
    {
        Breach(enemy, "scale x " + std::to_string(self.scale.x) +
                          " is too narrow: the player stops before it is within reach");
    }
}

void RestoreBody(GameObject* enemy)
{
    if (enemy == nullptr)
    {
        return;
    }
    if (BoundingBox* box = enemy->GetComponent<BoundingBox>())
    {
        box->enabled = true;
    }
    if (RigidBody* body = enemy->GetComponent<RigidBody>())
    {
        // A dead enemy's box answers again once enabled, and its body moves again once no longer
        // static.
        body->isStatic = false;
    }
}
} // namespace ZelEnemyRecord
