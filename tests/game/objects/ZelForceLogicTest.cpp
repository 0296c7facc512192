#include "game/objects/ZelForceLogic.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "support/TempResources.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
class FanPush : public ::testing::Test
{
protected:
    void SetUp() override { InitTransformStatics(1280, 720); }

    // A fan whose body (and box) is w x h centred at the origin, read from a "ForceLogic" record.
    ZelForceLogic* Fan(const std::string& record, float w, float h)
    {
        GameObject* object = Factory::GetInstance()->Create<GameObject>();
        ZelForceLogic* fan = object->AddComponent<ZelForceLogic>();
        RigidBody* body = object->GetComponent<RigidBody>();
        body->width = w;
        body->height = h;
        body->box->SetBounds(Vec3(), w, h);
        resources.Write("fan.txt", record);
        TextSerializer file;
        file.Open(resources.Resources().string() + "/fan.txt");
        fan->Deserialize(file);
        return fan;
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
};

struct PushCase
{
    std::string record;
    Vec3 at;
    Vec3 push;
};
} // namespace

TEST_F(FanPush, ThePushGrowsWithTheDistanceFromTheUpwindEdge)
{
    // A 100 x 100 fan centred at the origin: its edges lie at -50 and +50 on both axes.
    const std::vector<PushCase> cases = {
        // Upwards: the edge point is the bottom middle (0, -50).
        {"0 1 0 2", Vec3(0, 50, 0), Vec3(0, 200, 0)},
        {"0 1 0 2", Vec3(0, 0, 0), Vec3(0, 100, 0)},
        {"0 1 0 2", Vec3(0, -30, 0), Vec3(0, 40, 0)},
        // Downwards from the top middle (0, 50).
        {"0 -1 0 1", Vec3(0, 30, 0), Vec3(0, -20, 0)},
        {"0 -1 0 1", Vec3(0, -40, 0), Vec3(0, -90, 0)},
        // Along +x the distance counts from the left edge (-50, 0): near it the push is weak, far
        // from it strong.
        {"1 0 0 1", Vec3(0, 0, 0), Vec3(50, 0, 0)},
        {"1 0 0 1", Vec3(-30, 0, 0), Vec3(20, 0, 0)},
        {"1 0 0 1", Vec3(40, 0, 0), Vec3(90, 0, 0)},
        // Along -x from the right edge (50, 0).
        {"-1 0 0 1", Vec3(0, 0, 0), Vec3(-50, 0, 0)},
        {"-1 0 0 1", Vec3(30, 0, 0), Vec3(-20, 0, 0)},
        {"-1 0 0 1", Vec3(-40, 0, 0), Vec3(-90, 0, 0)},
        // Off the fan's axis the distance runs in two dimensions: (30, 40) from the left edge point.
        {"1 0 0 1", Vec3(-20, 40, 0), Vec3(50, 0, 0)},
    };
    for (const PushCase& c : cases)
    {
        SCOPED_TRACE(c.record + " at (" + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ")");
        const Vec3 push = Fan(c.record, 100.0f, 100.0f)->PushAt(c.at);
        EXPECT_NEAR(push.x, c.push.x, 1e-3f);
        EXPECT_NEAR(push.y, c.push.y, 1e-3f);
        EXPECT_NEAR(push.z, c.push.z, 1e-3f);
    }
}

TEST_F(FanPush, AFanWithoutARecordBringsABodyAndPushesNothing)
{
    GameObject* object = Factory::GetInstance()->Create<GameObject>();
    ZelForceLogic* fan = object->AddComponent<ZelForceLogic>();
    EXPECT_NE(object->GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(fan->box, object->GetComponent<BoundingBox>());
    const Vec3 push = fan->PushAt(Vec3(10, 20, 0));
    EXPECT_TRUE(std::isfinite(push.x) && std::isfinite(push.y) && std::isfinite(push.z));
    EXPECT_TRUE(push.IsZero());
}
