#include "engine/graphics/Camera.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Transform.h"
#include "support/TempResources.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace KestrelEngine;

namespace
{
// A 1280 x 720 engine whose frame time the test sets.
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = std::make_unique<TestSupport::TempResources>();
        resources->Write("Data/config.json", R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":60}}])");
        engine = GameEngine::GetInstance();
        InitTransformStatics(1280, 720);
        camera = Camera::GetInstance();
    }

    // The main game state's follow: speed grows with the square of the distance.
    void FollowLikeTheGame(const Vec3& target)
    {
        const float dx = target.x - camera->position.x;
        const float dy = target.y - camera->position.y;
        const float speed = 0.055f * (dx * dx + dy * dy);
        camera->Follow(target, Vec3(speed, speed, 1.0f), 10.0f, 1.2f);
    }

    std::unique_ptr<TestSupport::TempResources> resources;
    GameEngine* engine = nullptr;
    Camera* camera = nullptr;
};
} // namespace

TEST_F(CameraTest, ProjectionIsTheStandardPerspectiveInColumnOrder)
{
    const Mat4& p = camera->projection;
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(camera->nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(camera->farPlane, 100.0f);
    EXPECT_EQ(camera->position, Vec3(0.0f, 0.0f, 1.2f));
    EXPECT_NEAR(p[0], 2.4142134f / (1280.0f / 720.0f), 1e-5f);
    EXPECT_NEAR(p[5], 2.4142134f, 1e-5f);
    EXPECT_NEAR(p[10], -1.002002f, 1e-6f);
    EXPECT_FLOAT_EQ(p[11], -1.0f);
    EXPECT_NEAR(p[14], -0.2002002f, 1e-6f);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15})
    {
        EXPECT_EQ(p[i], 0.0f) << i;
    }
}

TEST_F(CameraTest, ViewIsThePixelScaledTranslationOfTheNegatedPosition)
{
    camera->Update();
    EXPECT_EQ(camera->view, Mat4::Translation(0.0f, 0.0f, -1.2f));
    camera->position = Vec3(1280.0f, -360.0f, 1.5f);
    camera->Update();
    EXPECT_NEAR(camera->view[3], -Transform::aspectRatio, 1e-6f);
    EXPECT_NEAR(camera->view[7], 0.5f, 1e-6f);
    EXPECT_NEAR(camera->view[11], -1.5f, 1e-6f);
    EXPECT_EQ(camera->view[0], 1.0f); // no scale in the rotation part
}

TEST_F(CameraTest, FollowMovesFromTheThresholdOnAndAlwaysSteersZ)
{
    engine->frameDelta = 0.02;
    struct Case
    {
        float targetX;
        bool moves;
    };
    for (const Case& c : {Case{9.99f, false}, Case{10.0f, true}, Case{50.0f, true}})
    {
        camera->position = Vec3(0.0f, 0.0f, 1.2f);
        camera->Follow(Vec3(c.targetX, 0.0f, 1.0f), Vec3(100.0f, 100.0f, 2.0f), 10.0f, 1.2f);
        EXPECT_EQ(camera->position.x != 0.0f, c.moves) << c.targetX;
        EXPECT_FLOAT_EQ(camera->position.z, 1.24f) << c.targetX; // toward 1.0 + 1.2 at 2 units/s
    }
}

TEST_F(CameraTest, LongFramesMoveAsIfTheyLastedTheCap)
{
    engine->frameDelta = 3.0;
    camera->Follow(Vec3(0.0f, 1000.0f, 0.0f), Vec3(100.0f, 100.0f, 0.0f), 10.0f, 1.2f);
    EXPECT_FLOAT_EQ(camera->position.y, 5.0f);
}

TEST_F(CameraTest, ZoomSnapsWithinTheToleranceAndOtherwiseSteps)
{
    engine->frameDelta = 0.1;
    camera->position.z = 2.24f;
    EXPECT_TRUE(camera->StepZoom(1.0f, 3.0f, 1.2f));
    EXPECT_FLOAT_EQ(camera->position.z, 2.2f);
    camera->position.z = 2.4f;
    EXPECT_FALSE(camera->StepZoom(1.0f, 3.0f, 1.2f));
    EXPECT_FLOAT_EQ(camera->position.z, 2.25f);
}

// The game's speed grows with the distance squared, so from far enough away each step overshot by more
// than the distance and the camera flew off after a distant respawn or vent.
TEST_F(CameraTest, FarTargetsAreReachedWhateverTheFrameTime)
{
    for (double frame : {1.0 / 60.0, 0.05})
    {
        for (float distance : {800.0f, 2500.0f, 20000.0f})
        {
            engine->frameDelta = frame;
            camera->position = Vec3(0.0f, 0.0f, 1.2f);
            const Vec3 target(distance * 0.6f, -distance * 0.8f, 0.0f);
            for (int i = 0; i < 300; ++i)
            {
                FollowLikeTheGame(target);
            }
            const float left = std::hypot(target.x - camera->position.x, target.y - camera->position.y);
            EXPECT_LT(left, 10.0f) << "distance " << distance << ", frame " << frame;
        }
    }
}

TEST_F(CameraTest, OvershootAndReturnStaysAndShortStepsAreUnchanged)
{
    engine->frameDelta = 1.0 / 60.0;
    // 1500 px: the step (0.055 x 1500^2 / 60 = 2062.5 px) passes the target but stays under 1.5 x 1500.
    camera->position = Vec3(0.0f, 0.0f, 1.2f);
    FollowLikeTheGame(Vec3(1500.0f, 0.0f, 0.0f));
    EXPECT_NEAR(camera->position.x, 2062.5f, 0.5f);
    FollowLikeTheGame(Vec3(1500.0f, 0.0f, 0.0f));
    EXPECT_NEAR(camera->position.x, 2062.5f - 0.055f * 562.5f * 562.5f / 60.0f, 0.5f); // comes back
    // 3000 px: the uncapped step (8250 px) would land 5250 px past; the capped one lands 1500 px past.
    camera->position = Vec3(0.0f, 0.0f, 1.2f);
    FollowLikeTheGame(Vec3(3000.0f, 0.0f, 0.0f));
    EXPECT_NEAR(camera->position.x, 4500.0f, 0.5f);
    // 100 px: an ordinary step, exactly the formula.
    camera->position = Vec3(0.0f, 0.0f, 1.2f);
    FollowLikeTheGame(Vec3(60.0f, 80.0f, 0.0f));
    const float step = (1.0f / 60.0f) * 0.055f * 10000.0f;
    EXPECT_NEAR(camera->position.x, 0.6f * step, 1e-3f);
    EXPECT_NEAR(camera->position.y, 0.8f * step, 1e-3f);
}

TEST_F(CameraTest, ZoomSnapsOnlyStrictlyInsideTheTolerance)
{
    engine->frameDelta = 0.1; // counts as 0.05: a step of 0.1 at speed 2
    struct Case
    {
        float z;
        bool snaps;
        float after;
    };
    const Case cases[] = {
        {0.049f, true, 0.0f},   {-0.049f, true, 0.0f},    {0.05f, false, -0.05f},
        {-0.05f, false, 0.05f}, {0.051f, false, -0.049f},
    };
    for (const Case& c : cases)
    {
        camera->position.z = c.z;
        EXPECT_EQ(camera->StepZoom(0.0f, 2.0f, 0.0f), c.snaps) << c.z;
        EXPECT_FLOAT_EQ(camera->position.z, c.after) << c.z;
    }
}
