// The waypoint walker: its record, the back-and-forth order of targets with the extra frame at each
// end, and the velocity it sets.
#include "game/ai/ZelPatrolLogic.h"
#include "EnemyFixture.h"
#include "engine/core/TextSerializer.h"

using namespace KestrelEngine;

namespace
{
class PatrolLogic : public EnemyTest::EnemyFixture
{
protected:
    // A walker with the record text, on an object at the origin.
    ZelPatrolLogic* Make(const std::string& record)
    {
        resources.Write("Data/patrol.txt", record);
        TextSerializer file(resources.Resources().string() + "/Data/patrol.txt");
        object = MakeEnemyObject(Vec3(), Vec3(10.0f, 10.0f, 1.0f));
        auto* logic = object->AddComponent<ZelPatrolLogic>();
        logic->Deserialize(file);
        return logic;
    }

    GameObject* object = nullptr;
};
} // namespace

TEST_F(PatrolLogic, TheRecordGivesSpeedAndRoute)
{
    ZelPatrolLogic* logic = Make("40 2 10 0 0 20 5 1");
    EXPECT_EQ(logic->speed, 40.0f);
    ASSERT_EQ(logic->waypoints.size(), 2u);
    EXPECT_EQ(logic->waypoints[1]->position, Vec3(20.0f, 5.0f, 1.0f));
}

TEST_F(PatrolLogic, TargetsRunToTheEndAndBackWithAnExtraFrameAtEachEnd)
{
    ZelPatrolLogic* logic = Make("40 3 0 0 0 1 0 0 2 0 0");
    std::vector<int64_t> targets;
    for (int i = 0; i < 8; ++i)
    {
        // Standing on the current target every frame: each update moves on.
        Place(object).position = logic->waypoints[static_cast<std::size_t>(logic->index)]->position;
        targets.push_back(logic->index);
        logic->Update();
    }
    EXPECT_EQ(targets, (std::vector<int64_t>{0, 1, 2, 2, 1, 0, 0, 1}));
}

TEST_F(PatrolLogic, AwayFromTheTargetTheVelocityPointsAtItAtSpeedInThreeDimensions)
{
    ZelPatrolLogic* logic = Make("50 1 30 0 40");
    logic->Update();
    const Vec3 v = Place(object).velocity;
    EXPECT_FLOAT_EQ(v.x, 30.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 40.0f);
}

TEST_F(PatrolLogic, WithinTheRadiusTheVelocityIsLeftAlone)
{
    ZelPatrolLogic* logic = Make("50 1 1 1 0");
    Place(object).velocity = Vec3(7.0f, 0.0f, 0.0f);
    logic->Update();
    EXPECT_EQ(Place(object).velocity, Vec3(7.0f, 0.0f, 0.0f));
}

TEST_F(PatrolLogic, SpeedZeroStandsAndNoWaypointsDoNothing)
{
    ZelPatrolLogic* logic = Make("0 1 100 0 0");
    Place(object).velocity = Vec3(7.0f, 0.0f, 0.0f);
    logic->Update();
    EXPECT_EQ(Place(object).velocity, Vec3());
    ZelPatrolLogic* empty = Make("50 0");
    Place(object).velocity = Vec3(7.0f, 0.0f, 0.0f);
    empty->Update();
    EXPECT_EQ(Place(object).velocity, Vec3(7.0f, 0.0f, 0.0f));
}
