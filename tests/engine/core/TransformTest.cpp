/*
 * Tests Transform in a 1280 x 720 window. The pixel scale divides both axes by the window height,
 * and the model matrix places and scales a quad in window heights while passing depth through
 * unchanged. Rotation is taken in whole degrees from the sine and cosine tables, riders form a
 * list without duplicates, and making the first transform makes the camera.
 */
#include "engine/core/Transform.h"
#include "CoreTestSupport.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathTables.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
class TransformTest : public ::testing::Test
{
protected:
    void SetUp() override { InitTransformStatics(1280, 720); }
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(TransformTest, PixelScaleDividesBothAxesByTheWindowHeight)
{
    EXPECT_FLOAT_EQ(Transform::aspectRatio, 1280.0f / 720.0f);
    const Mat4 p = GetPixelScaleMatrix();
    EXPECT_FLOAT_EQ(p[0], 1.0f / 720.0f);
    EXPECT_FLOAT_EQ(p[5], 1.0f / 720.0f);
    EXPECT_EQ(p[10], 1.0f);
    EXPECT_EQ(p[15], 1.0f);
    EXPECT_EQ(p[3], 0.0f);
}

TEST_F(TransformTest, ModelPlacesTheQuadInWindowHeights)
{
    Transform transform;
    transform.position = Vec3(360.0f, 0.0f, 0.0f);
    transform.scale = Vec3(720.0f, 720.0f, 1.0f);
    transform.Update();
    // 360 pixels divided by a window height of 720 gives 0.5, and a scale of 720 pixels gives 1.
    EXPECT_FLOAT_EQ(transform.model[3], 0.5f);
    EXPECT_FLOAT_EQ(transform.model[0], 1.0f);
    EXPECT_FLOAT_EQ(transform.model[5], 1.0f);
    EXPECT_EQ(transform.model[11], 0.0f);
}

TEST_F(TransformTest, DepthPassesUnscaledAndZeroScaleDrawsNothing)
{
    Transform transform;
    transform.position = Vec3(0.0f, 0.0f, 2.5f);
    transform.Update();
    EXPECT_EQ(transform.model[11], 2.5f);
    // Only the position was set, so the scale stays at its zero default and the quad has no size.
    EXPECT_EQ(transform.model[0], 0.0f);
    EXPECT_EQ(transform.model[5], 0.0f);
}

TEST_F(TransformTest, RotationIsQuantisedToWholeDegreesThroughTheRadianRoundTrip)
{
    struct Case
    {
        float rotation;
        int degree;
    };
    // 1 and 359 degrees come back as 0.99999994 and 358.99997 and truncate downwards.
    const Case cases[] = {{90.0f, 90}, {1.0f, 0}, {359.0f, 358}, {-90.0f, -90}, {45.0f, 45}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rotation);
        Transform transform;
        transform.rotation = c.rotation;
        transform.Update();
        // Exact equality pins down the table row: 1 degree must read row 0, and 359 degrees must
        // read row 358.
        EXPECT_EQ(transform.rotationMatrix[0], cosineTable.at(c.degree));
        EXPECT_EQ(transform.rotationMatrix[1], -sineTable.at(c.degree));
        EXPECT_EQ(transform.rotationMatrix[4], sineTable.at(c.degree));
        EXPECT_EQ(transform.rotationMatrix[5], cosineTable.at(c.degree));
    }
}

TEST_F(TransformTest, RidersAreListedOnceAndRemovedInOrder)
{
    Transform carrier, a, b, c;
    carrier.AddChild(&a);
    carrier.AddChild(&b);
    // The second AddChild of a rider already in the list is ignored, so a keeps its first place.
    carrier.AddChild(&a);
    carrier.AddChild(&c);
    EXPECT_EQ(carrier.riders, (std::vector<Transform*>{&a, &b, &c}));
    Transform stranger;
    carrier.RemoveChild(&stranger);
    EXPECT_EQ(carrier.riders.size(), 3u);
    carrier.RemoveChild(&b);
    EXPECT_EQ(carrier.riders, (std::vector<Transform*>{&a, &c}));
}

TEST_F(TransformTest, FirstTransformMakesTheCamera)
{
    // The test needs no camera to exist beforehand, so constructing the transform is what makes
    // one.
    ASSERT_FALSE(Camera::Exists());
    Transform transform;
    EXPECT_TRUE(Camera::Exists());
}

