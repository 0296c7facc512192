/*
 * Tests RigidBody on the PhysicsWorld fixture. One Update turns gravity, forces and impulses into
 * velocity and then position, using a clamped step and a speed cap. A carrier passes its moves to
 * child transforms. Deserialize reads record fields in order. Record tests write a text file into
 * temporary resources and hand its TextSerializer to the body.
 */
#include "engine/physics/RigidBody.h"
#include "PhysicsTestSupport.h"
#include "engine/core/TextSerializer.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/PhysicsComponents.h"
#include "support/TempResources.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
using RigidBodyTest = PhysicsTest::PhysicsWorld;

struct StepCase
{
    const char* what;
    double frameTime;
    Vec3 startVelocity;
    Vec3 velocityAfter;
};
} // namespace

TEST_F(RigidBodyTest, IntegrationStepGravityClampAndSpeedCap)
{
    // The values follow gravity 1470 × step × 0.99, so 1/60 s gives 24.255. A 0.2 s frame is cut
    // to 0.05 s. -1000 - 24.255 goes past 900 and is clamped to -900. A zero frame time adds no
    // gravity, so (1200, 1600), speed 2000, is scaled by 900/2000 to (540, 720).
    const StepCase cases[] = {
        {"one frame at 60 FPS", 1.0 / 60.0, Vec3(), Vec3(0, -24.255f, 0)},
        {"0.2 s integrates as 0.05 s", 0.2, Vec3(), Vec3(0, -1470.0f * 0.05f * 0.99f, 0)},
        {"capped at 900", 1.0 / 60.0, Vec3(0, -1000, 0), Vec3(0, -900, 0)},
        {"capped along its own direction", 0.0, Vec3(1200, 1600, 0), Vec3(540, 720, 0)},
    };
    for (const StepCase& c : cases)
    {
        SetFrameTime(c.frameTime);
        RigidBody* body = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
        Velocity(*body) = c.startVelocity;
        body->Update();
        EXPECT_NEAR(Velocity(*body).x, c.velocityAfter.x, 1e-3) << c.what;
        EXPECT_NEAR(Velocity(*body).y, c.velocityAfter.y, 1e-3) << c.what;
        // The body starts at the origin, so its y is the new velocity times the clamped step; with
        // a zero frame time it stays put.
        const float step = std::fmin(0.05f, static_cast<float>(c.frameTime));
        EXPECT_NEAR(Position(*body).y, c.velocityAfter.y * step, 1e-3) << c.what;
    }
}

TEST_F(RigidBodyTest, HaltPhysicsStopsMotionButForcesStillTurnIntoVelocity)
{
    RigidBody* body = MakeBody(5.0f, 7.0f, 10.0f, 10.0f);
    // With haltPhysics set, Update keeps the position but still turns the pending force into
    // velocity and then clears the force.
    haltPhysics = true;
    body->AddForce(Vec3(600.0f, 0.0f, 0.0f));
    body->Update();
    EXPECT_EQ(Position(*body), Vec3(5.0f, 7.0f, 0.0f));
    EXPECT_NEAR(Velocity(*body).x, 10.0f, 1e-4); // 600 x 1/60 x 1
    EXPECT_FLOAT_EQ(Velocity(*body).y, 0.0f);
    EXPECT_EQ(body->force, Vec3());
}

TEST_F(RigidBodyTest, StaticBodyTakesImpulsesInVelocityOnly)
{
    RigidBody* body = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    // A static body drops an added force at once, yet an impulse still sets its velocity; Update
    // leaves its position alone.
    body->isStatic = true;
    body->AddForce(Vec3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->force, Vec3());
    body->ApplyImpulse(Vec3(3.0f, 0.0f, 0.0f));
    body->Update();
    EXPECT_FLOAT_EQ(Velocity(*body).x, 3.0f);
    EXPECT_EQ(Position(*body), Vec3());
}

TEST_F(RigidBodyTest, CarrierBlockedBelowKeepsRidersButCarriesThemSideways)
{
    // The rider overlaps the carrier by one unit and becomes a child of its transform. It is
    // static with gravity off, and its own Update is never called, so only the carrier can move
    // it.
    RigidBody* carrier = MakeBody(0.0f, 0.0f, 40.0f, 40.0f);
    carrier->gravityOn = false;
    RigidBody* rider = MakeBody(0.0f, 39.0f, 40.0f, 40.0f);
    carrier->OwnerTransform()->AddChild(rider->OwnerTransform());
    // With contact below, the carrier still moves down 60 × 1/60 = 1, but it passes only its
    // sideways unit to the rider, whose y stays 39.
    carrier->mapContactFlags = kContactBottom;
    Velocity(*carrier) = Vec3(60.0f, -60.0f, 0.0f);
    Velocity(*rider) = Vec3();
    rider->gravityOn = false;
    rider->isStatic = true;

    carrier->Update();
    EXPECT_FLOAT_EQ(Position(*carrier).y, -1.0f);
    EXPECT_FLOAT_EQ(Position(*rider).y, 39.0f);
    EXPECT_FLOAT_EQ(Position(*rider).x, 1.0f);

    // With the contact cleared, the carrier's next downward unit reaches the rider, taking it from
    // 39 to 38.
    carrier->mapContactFlags = 0;
    carrier->Update();
    EXPECT_FLOAT_EQ(Position(*rider).y, 38.0f);
}

TEST_F(RigidBodyTest, MassThatIsNotPositiveGivesNoInverseMass)
{
    TestSupport::TempResources resources;
    // The fields are width, height, gravityOn, stackResponse, parentBehavior, dynamicStack, mass
    // and reserved. The masses are 0, -2 and 4, so only the last gives an inverse, 1/4.
    resources.Write("bodies.txt", "64 32 0 1 1 0 0 -1\n50 40 1 1 0 1 -2 -1\n0 0 1 0 0 0 4 7\n");
    TextSerializer records((resources.Resources() / "bodies.txt").string());
    const float expectedInverse[] = {0.0f, 0.0f, 0.25f};
    for (float inverse : expectedInverse)
    {
        RigidBody* body = MakeBody(0.0f, 0.0f, 1.0f, 1.0f);
        body->Deserialize(records);
        EXPECT_FLOAT_EQ(body->inverseMass, inverse);
        body->ApplyImpulse(Vec3(8.0f, 0.0f, 0.0f));
        body->AddForce(Vec3(600.0f, 0.0f, 0.0f));
        body->Update();
        EXPECT_FALSE(std::isnan(Velocity(*body).x));
        // The impulse adds inverse × 8 and the force adds 600 × 1/60 × inverse = inverse × 10, so
        // a body with no inverse mass keeps x velocity 0.
        EXPECT_FLOAT_EQ(Velocity(*body).x, inverse * 8.0f + inverse * 10.0f);
    }
}

TEST_F(RigidBodyTest, RecordFieldsAndScaleFallback)
{
    TestSupport::TempResources resources;
    resources.Write("body.txt", "0 32 0 0 1 1 2 7");
    TextSerializer record((resources.Resources() / "body.txt").string());
    RigidBody* body = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    // The zero width read falls back to this x scale, while savedWidth keeps the 0 that was read.
    body->OwnerTransform()->scale = Vec3(48.0f, 16.0f, 1.0f);
    body->Deserialize(record);
    EXPECT_FLOAT_EQ(body->GetWidth(), 48.0f); // width 0 falls back to the x scale
    EXPECT_FLOAT_EQ(body->GetHeight(), 32.0f);
    EXPECT_FLOAT_EQ(body->savedWidth, 0.0f);
    EXPECT_FLOAT_EQ(body->savedHeight, 32.0f);
    EXPECT_FALSE(body->gravityOn);
    EXPECT_FALSE(body->stackResponse);
    EXPECT_TRUE(body->parentBehavior);
    EXPECT_TRUE(body->dynamicStack);
    EXPECT_FLOAT_EQ(body->mass, 2.0f);
    EXPECT_FLOAT_EQ(body->inverseMass, 0.5f);
    EXPECT_FLOAT_EQ(body->reserved, 7.0f);
}

TEST_F(RigidBodyTest, CreatorReportsTheBodyOnceAndTakesOverTheBox)
{
    TestSupport::TempResources resources;
    resources.Write("obj.txt", "2 2 0 0\n40 40 1 1 0 0 1 -1\n40 40 1 1 0 0 1 -1\n");
    RegisterPhysicsComponents();
    std::vector<RigidBody*> levelBodies;
    RigidBody::levelBodyAdded = [&levelBodies](RigidBody* body) { levelBodies.push_back(body); };
    RigidBody::levelBodyRemoved = [&levelBodies](RigidBody* body) { std::erase(levelBodies, body); };

    GameObject* object = MakeObject(10.0f, 20.0f);
    TextSerializer records((resources.Resources() / "obj.txt").string());
    Factory* factory = Factory::GetInstance();
    (*factory->FindComponentCreator("BoundingBox"))(object, &records);
    (*factory->FindComponentCreator("RigidBody"))(object, &records);
    (*factory->FindComponentCreator("RigidBody"))(object, &records);

    // The second RigidBody creator call lists nothing new. The one body holds the box, and the
    // box's own transform link is null while the body owns it.
    RigidBody* body = object->GetComponent<RigidBody>();
    BoundingBox* box = object->GetComponent<BoundingBox>();
    EXPECT_EQ(levelBodies, std::vector<RigidBody*>{body});
    EXPECT_EQ(body->box, box);
    EXPECT_EQ(box->ownerTransform, nullptr);
    EXPECT_EQ(body->name, "RigidBody");
    body->Update();
    EXPECT_FLOAT_EQ(box->width, 40.0f);

    // Removal reports the body through the removal hook and hands the box back to the object's
    // transform.
    body->RemoveFromOwner();
    EXPECT_TRUE(levelBodies.empty());
    EXPECT_FALSE(object->HasComponent<RigidBody>());
    EXPECT_EQ(box->ownerTransform, object->GetComponent<Transform>());
    // The static hooks capture this test's local vector, so they are cleared before it is
    // destroyed.
    RigidBody::levelBodyAdded = nullptr;
    RigidBody::levelBodyRemoved = nullptr;
}

TEST_F(RigidBodyTest, ResetClearsContactsAndLinks)
{
    RigidBody* a = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    RigidBody* b = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    a->passThrough = true;
    a->lastToucher = b;
    a->bodyContactFlags = kContactBottom;
    a->mapContactFlags = kContactLeft;
    // Reset clears the links and the body-to-body contacts, but keeps the contact flags that come
    // from the map.
    a->Reset();
    EXPECT_FALSE(a->passThrough);
    EXPECT_EQ(a->lastToucher, nullptr);
    EXPECT_EQ(a->bodyContactFlags, 0);
    EXPECT_EQ(a->mapContactFlags, kContactLeft);
}

TEST_F(RigidBodyTest, RecordCutShortKeepsWhatWasReadAndNamesTheMissingField)
{
    struct Case
    {
        const char* text;
        float width, mass;
        bool gravityOn;
        const char* missing; // empty: whole record
    };
    // Reading stops at the first field that fails, and fields read before it keep their values.
    // The rest keep the preset mass 1, gravity off and MakeBody's zero width. A missing final
    // field is still reported.
    const Case cases[] = {
        {"64 32 1 0 1 0 2 7", 64.0f, 2.0f, true, ""},
        {"64 32 1 0 1 0 2", 64.0f, 2.0f, true, "no reserved"},
        {"64 32 1\n", 64.0f, 1.0f, true, "no stackResponse"},
        {"64 wide 0 0 0 0 2 7", 64.0f, 1.0f, false, "no height"},
        {"", 0.0f, 1.0f, false, "no width"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TestSupport::TempResources resources;
        resources.Write("body.txt", c.text);
        TextSerializer record((resources.Resources() / "body.txt").string());
        RigidBody* body = MakeBody(0.0f, 0.0f, 0.0f, 0.0f);
        body->mass = 1.0f;
        body->gravityOn = false;
        CoreTest::LogCapture log;
        body->Deserialize(record);
        EXPECT_FLOAT_EQ(body->width, c.width);
        EXPECT_FLOAT_EQ(body->mass, c.mass);
        EXPECT_EQ(body->gravityOn, c.gravityOn);
        if (*c.missing == '\0')
        {
            EXPECT_EQ(log.Text(), "");
            continue;
        }
        // A short record logs exactly one line, naming the file, the quoted component and the
        // missing field.
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find("body.txt"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("\"RigidBody\""), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.missing), std::string::npos) << log.Text();
    }
}
