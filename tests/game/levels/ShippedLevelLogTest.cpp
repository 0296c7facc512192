// The shipped levels, stood in at every spawn point and checkpoint, log no error or warning: every line
// the game logs there is a fault of the data or of a check. (Their play-throughs are checked by the
// replay test.)
#include "engine/core/CoreTestSupport.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelCheckptLogic.h"
#include "game/states/LevelRun.h"
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;

namespace
{
// 10 s of 20 ms frames.
constexpr int kStandFrames = 500;
// The game's first frame in a level runs late, after the level was loaded: it makes up the steps it can.
constexpr uint32_t kFirstFrameMs = 300;

class ShippedLevelLog : public StatesTest::LevelRun, public ::testing::WithParamInterface<int>
{
protected:
    // The number of spawn points of the level's collision layer at depth 0 ("p", "p0", "p1", ...).
    int SpawnPoints() const
    {
        int count = 0;
        if (game->currentLayer != nullptr)
        {
            for (const auto& [name, point] : game->currentLayer->namedPoints)
            {
                count += name.rfind('p', 0) == 0 ? 1 : 0;
            }
        }
        return std::max(count, 1);
    }

    std::vector<Vec3> Checkpoints() const
    {
        std::vector<Vec3> points;
        for (GameObject* object : game->ObjectsOf(GetParam()))
        {
            if (object->HasComponent<ZelCheckptLogic>())
            {
                points.push_back(object->GetComponent<Transform>()->position);
            }
        }
        return points;
    }
};
} // namespace

TEST_P(ShippedLevelLog, StandingAtEverySpawnPointAndCheckpointLogsNothing)
{
    const int level = GetParam();
    CoreTest::LogCapture log;
    EnterLevel(level);
    const int spawns = SpawnPoints();
    const std::vector<Vec3> checkpoints = Checkpoints();
    for (int spawn = 0; spawn < spawns; ++spawn)
    {
        SCOPED_TRACE("spawn point " + std::to_string(spawn));
        EnterLevel(level, spawn);
        Frame(kFirstFrameMs);
        FramesUntil([] { return false; }, kStandFrames);
        EXPECT_EQ(log.ComplaintText(), "");
    }
    for (std::size_t i = 0; i < checkpoints.size(); ++i)
    {
        SCOPED_TRACE("checkpoint " + std::to_string(i + 1));
        EnterLevel(level);
        Frame(kFirstFrameMs);
        player->Teleport(checkpoints[i]);
        FramesUntil([] { return false; }, kStandFrames);
        EXPECT_EQ(log.ComplaintText(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelLog, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
