// Every vent of the shipped levels that lies in a walkway, through the level runner: the Solid walks
// across it on the floor, and a puddle on it still goes in with Up.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/PlayerIds.h"
#include "game/states/LevelRun.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/VirtualKeys.h"
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Walking starts two cells from the vent's centre; the walk is long enough for a turn and four cells.
constexpr float kStartDistance = 128.0f;
constexpr int kWalkFrames = 120;
constexpr int kSettleFrames = 30;
// The melt is over and the puddle lies on the floor.
constexpr int kPuddleFrames = 10;
constexpr float kNear = 1.0f;

struct FloorVent
{
    int level;
    float x;        // the vent's centre
    float floorTop; // the walkway's surface on both sides of it
    int direction;  // +1: walked across from the left, -1: from the right (a wall is close on the other)
};

void PrintTo(const FloorVent& vent, std::ostream* out)
{
    *out << "level " << vent.level << " vent at x " << vent.x;
}

class FloorVents : public StatesTest::LevelRun, public ::testing::WithParamInterface<FloorVent>
{
protected:
    void SetUp() override
    {
        EnterLevel(GetParam().level);
        Frames(2);
        player->wokeUp = true;
        game->introHidden = false;
        player->body->SetActive(true);
        player->inputLocked = false;
    }

    // The player's own form on the walkway at x, at rest.
    void StandAt(float x)
    {
        const float halfHeight = player->bodyRigidBody->GetHeight() * 0.5f;
        const float y = GetParam().floorTop + halfHeight + 1.0f;
        player->Teleport(Vec3(x, y, 0.0f));
        player->lastGroundY = y; // not a fall from the spawn point
        player->body->GetComponent<Transform>()->velocity = Vec3(0.0f, 0.0f, 0.0f);
        FramesFreeOfDialogue(kSettleFrames);
    }

    // Frames with any dialogue a trigger opens answered at once, so that nothing holds the bodies still.
    void FramesFreeOfDialogue(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (ZelDialogueSystem::GetInstance()->IsShowing())
            {
                ZelDialogueSystem::GetInstance()->Cancel();
                haltPhysics = false;
            }
            Frames(1);
        }
    }

    float StandingHeight() const { return GetParam().floorTop + player->bodyRigidBody->GetHeight() * 0.5f; }

    GameObject* VentAt(float x) const
    {
        for (GameObject* object : game->ObjectsOf(GetParam().level))
        {
            const Vec3& at = object->GetComponent<Transform>()->position;
            if (object->HasComponent<ZelVentLogic>() && std::fabs(at.x - x) < kNear &&
                std::fabs(at.z) < kNear)
            {
                return object;
            }
        }
        return nullptr;
    }
};
} // namespace

TEST_P(FloorVents, TheSolidWalksAcrossTheVentOnTheFloor)
{
    const FloorVent& vent = GetParam();
    ASSERT_NE(VentAt(vent.x), nullptr);
    StandAt(vent.x - vent.direction * kStartDistance);
    ASSERT_EQ(player->formIndex, PlayerForm::Solid);
    ASSERT_NEAR(BodyPosition().y, StandingHeight(), 2.0f) << "standing on the walkway before the vent";

    const int key = vent.direction > 0 ? Vk::Right : Vk::Left;
    Key(key, true);
    FramesFreeOfDialogue(kWalkFrames);
    Key(key, false);
    FramesFreeOfDialogue(kSettleFrames);

    EXPECT_GT((BodyPosition().x - vent.x) * vent.direction, 0.0f) << "the Solid's centre passed the vent's";
    EXPECT_NEAR(BodyPosition().y, StandingHeight(), 2.0f) << "and stands on the walkway's surface";
    EXPECT_EQ(player->lifeState, LifeState::Alive);
}

TEST_P(FloorVents, APuddleOnTheVentGoesInWithUp)
{
    const FloorVent& vent = GetParam();
    GameObject* entrance = VentAt(vent.x);
    ASSERT_NE(entrance, nullptr);
    const ZelVentLogic* logic = entrance->GetComponent<ZelVentLogic>();
    ASSERT_NE(logic->linkedVent, nullptr);
    StandAt(vent.x);
    Key('S', true);
    FramesFreeOfDialogue(1);
    Key('S', false);
    FramesFreeOfDialogue(kPuddleFrames);
    ASSERT_EQ(player->formIndex, PlayerForm::Liquid);

    Key(Vk::Up, true);
    FramesFreeOfDialogue(1);
    Key(Vk::Up, false);
    FramesFreeOfDialogue(2);
    const Vec3 exit = logic->linkedVent->transform->position;
    EXPECT_NEAR(BodyPosition().x, exit.x, 2.0f) << "came out of the partner vent";
    EXPECT_FLOAT_EQ(BodyPosition().z, exit.z);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, FloorVents,
    ::testing::Values(FloorVent{2, 7744.0f, -544.0f, 1}, FloorVent{2, 8256.0f, -544.0f, -1},
                      FloorVent{3, 3072.0f, -288.0f, 1}, FloorVent{3, 3584.0f, -480.0f, -1},
                      FloorVent{5, 3328.0f, -800.0f, 1}, FloorVent{5, 3712.0f, -864.0f, -1}),
    [](const auto& info)
    {
        return "Level" + std::to_string(info.param.level) + "At" +
               std::to_string(static_cast<int>(info.param.x));
    });
