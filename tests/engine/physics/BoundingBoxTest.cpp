/*
 * Exercises the BoundingBox component on objects made by the physics test world: the edges it
 * reports, its strict point containment and its answer when disabled. Boxes are built either
 * through SetBounds or from a text record through the factory's registered creator. The record
 * tests check what is kept when the record is short or holds sizes that are not positive, and the
 * single warning logged. The debug quad tests tie the box's hidden flag to the fixture's
 * debugDraw, as read on each Update.
 */
#include "engine/physics/BoundingBox.h"
#include "PhysicsTestSupport.h"
#include "engine/core/TextSerializer.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/PhysicsComponents.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
class BoundingBoxTest : public PhysicsTest::PhysicsWorld
{
protected:
    // A 10 x 10 box centred at (0, 0).
    BoundingBox* CentredBox()
    {
        GameObject* object = MakeObject(0.0f, 0.0f);
        BoundingBox* box = object->AddComponent<BoundingBox>();
        // Centre (0, 0) with size 10 gives edges at -5 and 5 on both axes, which the containment
        // cases below rely on.
        box->SetBounds(Vec3(0.0f, 0.0f, 0.0f), 10.0f, 10.0f);
        return box;
    }
};

struct PointCase
{
    float x, y;
    bool inside;
};
} // namespace

TEST_F(BoundingBoxTest, ContainsStrictlyInsideOnly)
{
    const BoundingBox* box = CentredBox();
    // Points exactly on an edge (plus or minus 5) count as outside, and so does 5.01; only points
    // strictly between the edges are inside.
    const PointCase cases[] = {
        {5.0f, 0.0f, false},  {-5.0f, 0.0f, false},   {0.0f, 5.0f, false}, {0.0f, -5.0f, false},
        {4.99f, 4.99f, true}, {-4.99f, -4.99f, true}, {0.0f, 0.0f, true},  {5.01f, 0.0f, false},
    };
    for (const PointCase& c : cases)
    {
        // A z of 99 is far from the box's 0, yet the expected results take no account of it: only
        // x and y decide.
        EXPECT_EQ(BoundingBox::ContainsPoint(Vec3(c.x, c.y, 99.0f), *box), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(BoundingBoxTest, DisabledBoxContainsNothing)
{
    BoundingBox* box = CentredBox();
    box->enabled = false;
    EXPECT_FALSE(BoundingBox::ContainsPoint(Vec3(0.0f, 0.0f, 0.0f), *box));
}

TEST_F(BoundingBoxTest, SetBoundsKeepsSizeThatIsNotPositiveButStillMoves)
{
    BoundingBox* box = CentredBox();
    box->offsetY = 2.0f;
    // Width 0 and height -4 are not positive, so the size stays 10 by 10 while the centre still
    // moves: x 100 gives 95..105, and y 50 plus offsetY 2 gives 52, so 47..57.
    box->SetBounds(Vec3(100.0f, 50.0f, 3.0f), 0.0f, -4.0f);
    EXPECT_FLOAT_EQ(box->width, 10.0f);
    EXPECT_FLOAT_EQ(box->height, 10.0f);
    EXPECT_FLOAT_EQ(box->left, 95.0f);
    EXPECT_FLOAT_EQ(box->right, 105.0f);
    EXPECT_FLOAT_EQ(box->bottom, 47.0f);
    EXPECT_FLOAT_EQ(box->top, 57.0f);
    EXPECT_FLOAT_EQ(box->Centre().z, 3.0f);
}

TEST_F(BoundingBoxTest, RecordKeepsSizeThatIsNotPositiveAndFollowsOwnerWithOffset)
{
    TestSupport::TempResources resources;
    // The record's first two fields are width and height and its fourth is offsetY; the -1 sizes
    // leave the box at 1 by 1, and offsetY 20 on an owner at y 40 puts the centre at 60.
    resources.Write("box.txt", "-1 -1 0 20");
    RegisterPhysicsComponents();
    GameObject* object = MakeObject(30.0f, 40.0f, 0.5f);
    TextSerializer record((resources.Resources() / "box.txt").string());
    (*Factory::GetInstance()->FindComponentCreator("BoundingBox"))(object, &record);

    BoundingBox* box = object->GetComponent<BoundingBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "BoundingBox");
    EXPECT_EQ(box->ownerTransform, object->GetComponent<Transform>());
    box->Update();
    EXPECT_FLOAT_EQ(box->width, 1.0f);
    EXPECT_FLOAT_EQ(box->height, 1.0f);
    EXPECT_FLOAT_EQ(box->Centre().x, 30.0f);
    EXPECT_FLOAT_EQ(box->Centre().y, 60.0f);
    EXPECT_FLOAT_EQ(box->Centre().z, 0.5f);
    EXPECT_EQ((*Factory::GetInstance()->FindComponentGetter("BoundingBox"))(object), box);
}

TEST_F(BoundingBoxTest, DebugQuadIsHiddenUnlessDebugDraw)
{
    BoundingBox* box = CentredBox();
    ASSERT_NE(box->debugMesh, nullptr);
    box->Update();
    EXPECT_TRUE(box->hidden);
    debugDraw = true;
    // Each Update sets hidden from debugDraw as it stands at that call.
    box->Update();
    EXPECT_FALSE(box->hidden);
    debugDraw = false;
    box->Update();
    EXPECT_TRUE(box->hidden);
}

TEST_F(BoundingBoxTest, BoxWithoutDebugQuadHasNone)
{
    GameObject* object = MakeObject(0.0f, 0.0f);
    EXPECT_EQ(object->AddComponent<BoundingBox>(false)->debugMesh, nullptr);
}

TEST_F(BoundingBoxTest, RecordCutShortKeepsWhatWasReadAndNamesTheMissingField)
{
    struct Case
    {
        const char* text;
        float width, offsetY;
        const char* missing; // empty: whole record
    };
    const Case cases[] = {
        {"30 20 0 5", 30.0f, 5.0f, ""},
        {"30 20 0", 30.0f, 0.0f, "no offsetY"},
        {"30", 30.0f, 0.0f, "no height"},
        {"", 10.0f, 0.0f, "no width"},
    };
    RegisterPhysicsComponents();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TestSupport::TempResources resources;
        resources.Write("box.txt", c.text);
        TextSerializer record((resources.Resources() / "box.txt").string());
        BoundingBox* box = CentredBox();
        CoreTest::LogCapture log;
        box->Deserialize(record);
        EXPECT_FLOAT_EQ(box->width, c.width);
        EXPECT_FLOAT_EQ(box->offsetY, c.offsetY);
        // An empty missing name marks the full record, which must log nothing; a cut record logs
        // one line naming the file, the quoted component name and the absent field, while fields
        // read before the cut keep their values and width stays at the 10 set by CentredBox.
        if (*c.missing == '\0')
        {
            EXPECT_EQ(log.Text(), "");
            continue;
        }
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find("box.txt"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("\"BoundingBox\""), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.missing), std::string::npos) << log.Text();
    }
}
