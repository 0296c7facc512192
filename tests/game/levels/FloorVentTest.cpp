// Every vent of the shipped levels that lies in a walkway, its top at the floor's surface, through the
// level runner: the Solid walks across it on the floor, and a puddle on it still goes in with Up. The vents
// are found through the loader in each level whose file lists one, so a vent added to a floor is covered
// without editing this test; a vent standing on the floor of a passage behind the wall is not in a walkway.
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/levels/ShippedVents.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/PlayerIds.h"
#include "game/states/LevelRun.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/VirtualKeys.h"
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Walking starts two cells from the vent's centre, on the side where the floor reaches that far (the
// left when both do), and ends once the Solid's centre has passed the vent's.
constexpr int kStartCells = 2;
constexpr int kWalkLimit = 200;
constexpr int kSettleFrames = 30;
// The melt is over and the puddle lies on the floor.
constexpr int kPuddleFrames = 10;

struct FloorVent
{
    GameObject* object = nullptr;
    float x = 0.0f;
    float z = 0.0f;
    float top = 0.0f;      // the vent's own top
    float floorTop = 0.0f; // the walkway's surface on both sides of it
    int direction = 0;     // +1: walked across from the left, -1: from the right
    std::string what;
};

struct Cell
{
    int row = 0;
    int column = 0;
};

class FloorVents : public StatesTest::LevelRun, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EnterLevel(GetParam());
        Frames(2);
        player->wokeUp = true;
        game->introHidden = false;
        player->body->SetActive(true);
        player->inputLocked = false;
    }

    // The level's vents whose centre lies in a solid cell of the collision layer at their depth, with the
    // side a Solid can walk onto them from (0 when neither side has floor and headroom that far).
    std::vector<FloorVent> FindFloorVents() const
    {
        std::vector<FloorVent> found;
        for (GameObject* object : game->ObjectsOf(GetParam()))
        {
            const ZelMap* layer = LayerAt(object->GetComponent<Transform>()->position.z);
            if (!object->HasComponent<ZelVentLogic>() || layer == nullptr)
            {
                continue;
            }
            const Vec3 at = object->GetComponent<Transform>()->position;
            const Cell cell = CellOf(*layer, at);
            if (!layer->IsSolid(cell.column, cell.row))
            {
                continue;
            }
            std::ostringstream what;
            what << "level " << GetParam() << " vent at (" << at.x << ", " << at.y << ", " << at.z << ")";
            const float floorTop = layer->originY - cell.row * layer->cellHeight + layer->cellHeight / 2;
            const int direction = Walkable(*layer, cell, -1) ? 1 : (Walkable(*layer, cell, 1) ? -1 : 0);
            const float top = at.y + object->GetComponent<RigidBody>()->GetHeight() / 2;
            found.push_back({object, at.x, at.z, top, floorTop, direction, what.str()});
        }
        return found;
    }

    const ZelMap* LayerAt(float z) const
    {
        for (const ZelMap* layer : game->LayersOf(GetParam()))
        {
            if (layer->collisionLayer && std::fabs(layer->z - z) < 1e-3f)
            {
                return layer;
            }
        }
        return nullptr;
    }

    static Cell CellOf(const ZelMap& layer, const Vec3& at)
    {
        return {static_cast<int>(std::trunc((layer.originY - at.y) / layer.cellHeight + 0.5f)),
                static_cast<int>(std::trunc((at.x - layer.originX) / layer.cellWidth + 0.5f))};
    }

    // Floor and two open cells over it for kStartCells cells on that side (-1 left, +1 right).
    static bool Walkable(const ZelMap& layer, const Cell& vent, int side)
    {
        for (int step = 1; step <= kStartCells; ++step)
        {
            const int column = vent.column + side * step;
            if (!layer.IsSolid(column, vent.row) || layer.IsSolid(column, vent.row - 1) ||
                layer.IsSolid(column, vent.row - 2))
            {
                return false;
            }
        }
        return true;
    }

    // The Solid (or the form the player has) on the vent's walkway at x, at rest.
    void StandAt(const FloorVent& vent, float x)
    {
        const float y = vent.floorTop + player->bodyRigidBody->GetHeight() * 0.5f + 1.0f;
        player->Teleport(Vec3(x, y, vent.z));
        player->lastGroundY = y; // not a fall from the spawn point
        player->body->GetComponent<Transform>()->velocity = Vec3(0.0f, 0.0f, 0.0f);
        EntityManager::GetInstance()->SortByDepth();
        game->SelectMapLayer();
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

    float StandingHeight(const FloorVent& vent) const
    {
        return vent.floorTop + player->bodyRigidBody->GetHeight() * 0.5f;
    }

    void WalkAcross(const FloorVent& vent)
    {
        EXPECT_NEAR(vent.top, vent.floorTop, 0.5f) << "its top at the floor's surface";
        ASSERT_NE(vent.direction, 0) << "no walkway " << kStartCells << " cells long beside it";
        player->ChangeState(PlayerForm::Solid, true, nullptr);
        StandAt(vent, vent.x - vent.direction * kStartCells * LayerAt(vent.z)->cellWidth);
        ASSERT_EQ(player->formIndex, PlayerForm::Solid);
        ASSERT_NEAR(BodyPosition().y, StandingHeight(vent), 2.0f)
            << "standing on the walkway before the vent";

        const int key = vent.direction > 0 ? Vk::Right : Vk::Left;
        Key(key, true);
        for (int frame = 0; frame < kWalkLimit && (BodyPosition().x - vent.x) * vent.direction <= 0.0f;
             ++frame)
        {
            FramesFreeOfDialogue(1);
        }
        Key(key, false);
        FramesFreeOfDialogue(kSettleFrames);

        EXPECT_GT((BodyPosition().x - vent.x) * vent.direction, 0.0f)
            << "the Solid's centre passed the vent's";
        EXPECT_NEAR(BodyPosition().y, StandingHeight(vent), 2.0f) << "and stands on the walkway's surface";
        EXPECT_EQ(player->lifeState, LifeState::Alive);
    }

    void GoInAsAPuddle(const FloorVent& vent)
    {
        const ZelVentLogic* logic = vent.object->GetComponent<ZelVentLogic>();
        ASSERT_NE(logic->linkedVent, nullptr);
        player->ChangeState(PlayerForm::Solid, true, nullptr);
        StandAt(vent, vent.x);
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
};
} // namespace

TEST_P(FloorVents, TheSolidWalksAcrossEveryVentOnTheFloor)
{
    const std::vector<FloorVent> vents = FindFloorVents();
    EXPECT_FALSE(vents.empty()) << "a level with vents has one in a walkway";
    for (const FloorVent& vent : vents)
    {
        SCOPED_TRACE(vent.what);
        WalkAcross(vent);
    }
}

TEST_P(FloorVents, APuddleOnEveryVentInTheFloorGoesInWithUp)
{
    const std::vector<FloorVent> vents = FindFloorVents();
    EXPECT_FALSE(vents.empty()) << "a level with vents has one in a walkway";
    for (const FloorVent& vent : vents)
    {
        SCOPED_TRACE(vent.what);
        GoInAsAPuddle(vent);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, FloorVents, ::testing::ValuesIn(ShippedVents::Levels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
