/*
 * Tests WaypointLogic, which sets its owner's transform velocity toward the current waypoint at
 * its speed. On arrival it moves the index to the next waypoint, wrapping around. It also reads
 * its speed and waypoints from records. The fixture sets the transform statics, a 1/60 s frame and
 * the archetype folder, and registers the component as "Waypoint". The mover never moves its owner
 * itself, so the circling test moves the transform by hand.
 */
#include "engine/physics/WaypointLogic.h"
#include "engine/core/ArchetypeLoader.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
class WaypointLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        GameEngine::GetInstance()->frameDelta = 1.0 / 60.0;
        gameDataPaths[GameKey::ArchetypeFolder] = "../Resources/Objects/";
        Factory::GetInstance()->RegisterComponent<WaypointLogic>("Waypoint");
    }
    // Clearing the data paths keeps this archetype folder from reaching other tests.
    void TearDown() override { gameDataPaths.clear(); }

    // A platform at position with a mover on the given route.
    WaypointLogic* MakeMover(const Vec3& position, std::vector<Vec3> route, float speed)
    {
        GameObject* owner = Factory::GetInstance()->Create<GameObject>();
        owner->GetComponent<Transform>()->position = position;
        auto* mover = owner->AddComponent<WaypointLogic>();
        mover->waypoints = std::move(route);
        mover->speed = speed;
        return mover;
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(WaypointLogicTest, HeadsForTheCurrentWaypointOrTurnsToTheNextOnArrival)
{
    struct Case
    {
        const char* what;
        Vec3 position;
        std::vector<Vec3> route;
        int current;
        int currentAfter;
        Vec3 velocityAfter; // starts at (7, 7, 7)
    };
    const Vec3 untouched(7.0f, 7.0f, 7.0f);
    // Velocity is the unit direction times speed 50. (30, 0, 40) is 50 away, giving direction
    // (0.6, 0, 0.8). A waypoint 3 away counts as reached, but one 5.1 away does not. Arrival
    // changes only the index. An index past the route goes back to 0, and the mover heads there in
    // the same Update.
    const Case cases[] = {
        {"on waypoint 0: turns to 1, velocity kept", {0, 0, 0}, {{0, 0, 0}, {100, 0, 0}}, 0, 1, untouched},
        {"far from waypoint 1", {0, 0, 0}, {{0, 0, 0}, {100, 0, 0}}, 1, 1, {50, 0, 0}},
        {"diagonal, all three axes", {0, 0, 0}, {{30, 0, 40}}, 0, 0, {30, 0, 40}},
        {"3 units away counts as there", {97, 0, 0}, {{0, 0, 0}, {100, 0, 0}}, 1, 0, untouched},
        {"just outside the radius", {94.9f, 0, 0}, {{0, 0, 0}, {100, 0, 0}}, 1, 1, {50, 0, 0}},
        {"last waypoint wraps to the first", {0, 0, 0}, {{9, 9, 9}, {5, 5, 5}, {0, 0, 1}}, 2, 0, untouched},
        {"one waypoint: index stays", {1, 0, 0}, {{0, 0, 0}}, 0, 0, untouched},
        {"empty route", {0, 0, 0}, {}, 0, 0, untouched},
        {"index past a shortened route restarts", {0, 0, 0}, {{100, 0, 0}}, 5, 0, {50, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WaypointLogic* mover = MakeMover(c.position, c.route, 50.0f);
        mover->current = c.current;
        Transform* transform = mover->owner->GetComponent<Transform>();
        transform->velocity = untouched;
        mover->Update();
        EXPECT_EQ(mover->current, c.currentAfter);
        EXPECT_NEAR(transform->velocity.x, c.velocityAfter.x, 1e-4f);
        EXPECT_NEAR(transform->velocity.y, c.velocityAfter.y, 1e-4f);
        EXPECT_NEAR(transform->velocity.z, c.velocityAfter.z, 1e-4f);
    }
}

TEST_F(WaypointLogicTest, CirclesTheRouteWhenSomethingMovesTheOwner)
{
    WaypointLogic* mover = MakeMover({0, 0, 0}, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 600.0f);
    Transform* transform = mover->owner->GetComponent<Transform>();
    std::vector<int> visited;
    // At 600 × 1/60 the owner moves 10 units a frame, so a 100-unit leg takes about ten frames.
    // The loop stops after five turns or 200 frames. Starting on waypoint 0, the first Update
    // turns to 1.
    for (int frame = 0; frame < 200 && visited.size() < 5; ++frame)
    {
        const int before = mover->current;
        mover->Update();
        transform->position += transform->velocity * (1.0f / 60.0f); // what the body would do
        if (mover->current != before)
        {
            visited.push_back(mover->current);
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(WaypointLogicTest, RecordsAppendWaypointsAndStopAtTheFirstFailedRead)
{
    struct Case
    {
        const char* what;
        std::string record;
        float speed;
        std::vector<Vec3> route;
        std::string logWord; // empty: nothing logged
        int logLines = 1;
    };
    // After the archetype header, a record holds the name, the speed, a count and that many x y z
    // triples. If the count exceeds the triples, or a word cuts them off, the triples read so far
    // are kept and one line is logged. A negative count reads none.
    const Case cases[] = {
        {"whole record", "Waypoint 50 2 0 0 0 100 0 0.5", 50.0f, {{0, 0, 0}, {100, 0, 0.5f}}, ""},
        {"no waypoints", "Waypoint 12 0", 12.0f, {}, ""},
        {"corrupt count", "Waypoint 50 2000000000 1 2 3 4 5", 50.0f, {{1, 2, 3}}, "2000000000"},
        {"count cut short by a word", "Waypoint 50 3 1 2 3 oops", 50.0f, {{1, 2, 3}}, "only 1"},
        {"negative count", "Waypoint 50 -4", 50.0f, {}, "-4"},
        // The triples after a refused count cannot be skipped: the loader stops at the first one.
        {"negative count, triples follow", "Waypoint 50 -1 1 2 3", 50.0f, {}, "-1", 2},
        {"no count", "Waypoint 50", 50.0f, {}, "ends early"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        resources.Write("Objects/Platform.txt", "GameObject Platform null 1 0 " + c.record + "\n");
        CoreTest::LogCapture log;
        GameObject* object = LoadArchetypeObject("Platform");
        auto* mover = object->GetComponent<WaypointLogic>();
        ASSERT_NE(mover, nullptr);
        // The loader names the component as registered and links it to its owner's transform.
        EXPECT_EQ(mover->name, "Waypoint");
        EXPECT_EQ(mover->transform, object->GetComponent<Transform>());
        EXPECT_EQ(mover->speed, c.speed);
        EXPECT_EQ(mover->waypoints, c.route);
        if (c.logWord.empty())
        {
            EXPECT_EQ(log.LineCount(), 0) << log.Text();
        }
        else
        {
            EXPECT_EQ(log.LineCount(), c.logLines) << log.Text();
            EXPECT_NE(log.Text().find("Platform.txt"), std::string::npos) << log.Text();
            EXPECT_NE(log.Text().find(c.logWord), std::string::npos) << log.Text();
        }
    }
}

TEST_F(WaypointLogicTest, ReadingAgainAppendsAndKeepsTheIndex)
{
    resources.Write("Objects/Route.txt", "10 1 5 5 5");
    WaypointLogic* mover = MakeMover({0, 0, 0}, {{1, 1, 1}}, 0.0f);
    mover->current = 1;
    TextSerializer file("../Resources/Objects/Route.txt");
    // Deserialize appends the new waypoint and keeps the index, so index 1 now points at it.
    mover->Deserialize(file);
    EXPECT_EQ(mover->waypoints, (std::vector<Vec3>{{1, 1, 1}, {5, 5, 5}}));
    EXPECT_EQ(mover->current, 1);
    EXPECT_EQ(mover->speed, 10.0f);
}

