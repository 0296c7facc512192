#pragma once
#include "engine/math/Vec3.h"
#include <cstdint>
#include <vector>

// Everything an enemy's tree reads and writes, shared by the enemy component and its leaves. Starts
// zero-filled; the enemy's record fills the settings.
struct ZelEnemyData
{
    static constexpr int64_t kNoWaypoint = -1;

    int64_t waypointIndex = 0;
    float speed = 0.0f;
    bool idle = false;
    float idleTime = 0.0f;
    // Index into waypoints; kNoWaypoint while there is none.
    int64_t currentWaypoint = kNoWaypoint;
    // Its x sign is the facing, its length the sight range, its direction the view-cone axis.
    KestrelEngine::Vec3 sight;
    float sightAngle = 0.0f;
    bool alert = false;
    std::vector<KestrelEngine::Vec3> waypoints;
    int idleTimer = 0;
    bool dead = false;
    bool spotted = false;

    // The waypoint walked to, or null without one.
    const KestrelEngine::Vec3* CurrentWaypoint() const
    {
        if (currentWaypoint < 0 || currentWaypoint >= static_cast<int64_t>(waypoints.size()))
        {
            return nullptr;
        }
        return &waypoints[static_cast<std::size_t>(currentWaypoint)];
    }
};
