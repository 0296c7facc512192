/*
 * Checks BodyGrid, which places body boxes in cells so that Candidates lists the indexes of bodies
 * that may touch a given body. Refresh rebuilds only when a box moved or the list changed. Bodies
 * it cannot place are listed as candidates for a placed body: no box, non-finite edges, or a box
 * spanning many cells. For such a body itself, Candidates returns false and the caller tests it
 * against all bodies.
 */
#include "engine/physics/BodyGrid.h"
#include "engine/physics/PhysicsTestSupport.h"
#include <algorithm>
#include <cmath>
#include <limits>

using namespace KestrelEngine;

namespace
{
struct NearCase
{
    const char* name;
    float x;
    float y;
    float w;
    float h;
    bool listed;
};

class BodyGridTest : public PhysicsTest::PhysicsWorld
{
protected:
    // Whether a body's index in the refreshed list appears among the candidates.
    static bool Listed(const std::vector<uint32_t>& near, std::size_t index)
    {
        return std::find(near.begin(), near.end(), static_cast<uint32_t>(index)) != near.end();
    }
};
} // namespace

// A 40 x 40 body at the origin among others; the grid lists every body whose box may touch it, edges
// included, and every body it cannot place.
TEST_F(BodyGridTest, ListsEveryBodyThatMayTouchAndEveryBodyItCannotPlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const NearCase cases[] = {
        {"edges touching on the right", 40.0f, 0.0f, 40.0f, 40.0f, true},
        {"corner touching", -40.0f, 40.0f, 40.0f, 40.0f, true},
        {"overlapping across a cell border", 150.0f, 0.0f, 260.0f, 20.0f, true},
        {"far away", 2000.0f, 500.0f, 40.0f, 40.0f, false},
        {"many cells wide, far away", 5000.0f, 3000.0f, 4000.0f, 40.0f, true},
        {"nowhere (edges not finite)", nan, 0.0f, 40.0f, 40.0f, true},
    };
    // a is index 0, each case follows at its position plus one, and the boxless body comes last.
    RigidBody* a = MakeBody(0.0f, 0.0f, 40.0f, 40.0f);
    std::vector<RigidBody*> bodies{a};
    for (const NearCase& c : cases)
    {
        bodies.push_back(MakeBody(c.x, c.y, c.w, c.h));
    }
    RigidBody* boxless = MakeObject(3000.0f, 0.0f)->AddComponent<RigidBody>(nullptr, false, false);
    bodies.push_back(boxless);
    BodyGrid grid;
    grid.Refresh(bodies);
    std::vector<uint32_t> near;
    ASSERT_TRUE(grid.Candidates(*a, near));
    EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
    EXPECT_TRUE(Listed(near, 0));
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(Listed(near, i + 1), cases[i].listed) << cases[i].name;
        // WasCandidate agrees with the returned list for each index.
        EXPECT_EQ(grid.WasCandidate(i + 1), cases[i].listed) << cases[i].name;
    }
    EXPECT_TRUE(Listed(near, bodies.size() - 1)) << "a body without a box";
    // A body the cells cannot answer for is tested against every body by the caller.
    EXPECT_FALSE(grid.Candidates(*bodies[5], near));
    EXPECT_FALSE(grid.Candidates(*boxless, near));
}

TEST_F(BodyGridTest, IsBuiltAgainOnlyWhenABoxMovedOrTheListChanged)
{
    std::vector<RigidBody*> bodies{MakeBody(0.0f, 0.0f, 40.0f, 40.0f), MakeBody(500.0f, 0.0f, 40.0f, 40.0f)};
    BodyGrid grid;
    grid.Refresh(bodies);
    grid.Refresh(bodies);
    EXPECT_EQ(grid.Builds(), 1u);
    // The second body comes over to the first one.
    Position(*bodies[1]).x = 30.0f;
    grid.Refresh(bodies);
    EXPECT_EQ(grid.Builds(), 1u) << "the box has not moved yet";
    Place(*bodies[1]);
    grid.Refresh(bodies);
    EXPECT_EQ(grid.Builds(), 2u);
    std::vector<uint32_t> near;
    ASSERT_TRUE(grid.Candidates(*bodies[0], near));
    // At x = 30 the second 40-wide box overlaps the first, so both indexes come back in sorted
    // order.
    EXPECT_EQ(near, (std::vector<uint32_t>{0, 1}));
    bodies.push_back(MakeBody(0.0f, 0.0f, 10.0f, 10.0f));
    grid.Refresh(bodies);
    // A longer list forces a rebuild even though no box moved.
    EXPECT_EQ(grid.Builds(), 3u);
}
