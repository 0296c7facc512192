/*
 * Tests how vents pair with one another when created. The fixture resets the static vent table in
 * SetUp and TearDown so no pairs leak between tests, and MakeVents sets the game's current level
 * before creating each batch. Vents pair in creation order, two by two, only within the same
 * level; an odd vent left over stays unlinked, and removing a vent's component unlinks its partner
 * and drops it from the table.
 */
#include "game/objects/ZelVentLogic.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/states/ZelGameLogic.h"
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
class VentPairing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        ZelVentLogic::ResetVentTable();
    }
    void TearDown() override { ZelVentLogic::ResetVentTable(); }

    // n vents made while level is the current level, in order.
    std::vector<ZelVentLogic*> MakeVents(int level, int n)
    {
        // The level is read when each vent is added, so it must be set before the components are
        // created.
        ZelGameLogic::GetInstance()->level = level;
        std::vector<ZelVentLogic*> vents;
        for (int i = 0; i < n; ++i)
        {
            GameObject* object = Factory::GetInstance()->Create<GameObject>();
            vents.push_back(object->AddComponent<ZelVentLogic>());
        }
        return vents;
    }

    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(VentPairing, FourVentsOfOneLevelPairFirstWithSecondAndThirdWithFourth)
{
    const std::vector<ZelVentLogic*> v = MakeVents(3, 4);
    EXPECT_EQ(v[0]->linkedVent, v[1]);
    EXPECT_EQ(v[1]->linkedVent, v[0]);
    EXPECT_EQ(v[2]->linkedVent, v[3]);
    EXPECT_EQ(v[3]->linkedVent, v[2]);
}

TEST_F(VentPairing, AnOddVentStaysAloneInsteadOfPairingWithTheNextLevelsFirstVent)
{
    const std::vector<ZelVentLogic*> first = MakeVents(3, 3);
    const std::vector<ZelVentLogic*> second = MakeVents(4, 2);
    EXPECT_EQ(first[0]->linkedVent, first[1]);
    EXPECT_EQ(first[2]->linkedVent, nullptr);
    EXPECT_EQ(second[0]->linkedVent, second[1]);
    EXPECT_EQ(second[1]->linkedVent, second[0]);
}

TEST_F(VentPairing, ALoneVentLeadsNowhereAndAVentThatGoesLeavesItsPartnerAlone)
{
    const std::vector<ZelVentLogic*> v = MakeVents(5, 2);
    // Removing the component, not the object, is enough to unpair the partner and shrink the table
    // to one.
    v[1]->owner->RemoveComponent<ZelVentLogic>();
    EXPECT_EQ(v[0]->linkedVent, nullptr);
    EXPECT_EQ(ZelVentLogic::ventTable.size(), 1u);
    v[0]->EnterVent(); // no partner and no player: nothing happens
    // A vent made next in the same level does not pair with a vent that is gone.
    const std::vector<ZelVentLogic*> next = MakeVents(5, 1);
    EXPECT_EQ(next[0]->linkedVent, nullptr);
}
