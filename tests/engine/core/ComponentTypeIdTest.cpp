/*
 * Checks that component type IDs are handed out on first use, one after another, and stay fixed
 * for each type. It also checks how GameObject keeps its components. A new object starts with its
 * Transform then its Mesh in a vector. AddComponent initialises the component and sets its owner.
 * Lookup by type finds only the latest component added of that type, and RemoveComponent deletes
 * only that one.
 */
#include "engine/core/ComponentTypeId.h"
#include "CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
// Used nowhere but the ID test, so their first uses there come one after the other.
struct First : Component
{
};
struct Second : Component
{
};
// The tag tells two instances apart; initialised records that Init ran when it was added.
struct Probe : Component
{
    explicit Probe(int tag = 0) : tag(tag) {}
    void Init() override { initialised = true; }
    int tag;
    bool initialised = false;
};
// Never added, so lookup and removal of it find nothing.
struct Absent : Component
{
};

class ComponentAccess : public ::testing::Test
{
protected:
    void SetUp() override { InitTransformStatics(1280, 720); }
    CoreTest::SingletonSweep sweep;
};
} // namespace

// second == first + 1 holds because nothing else takes an ID between the two calls.
TEST(ComponentTypeId, IdsAreDistinctStableAndGivenInFirstUseOrder)
{
    const std::size_t first = GetComponentTypeID<First>();
    const std::size_t second = GetComponentTypeID<Second>();
    EXPECT_NE(first, second);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(GetComponentTypeID<First>(), first);
    EXPECT_EQ(GetComponentTypeID<Second>(), second);
    EXPECT_LT(second, kMaxComponentTypes);
}

TEST_F(ComponentAccess, NewGameObjectHasItsTransformThenItsMesh)
{
    auto* object = new GameObject("vertex.glsl", "fragment.glsl");
    ASSERT_EQ(object->components.size(), 2u);
    EXPECT_EQ(object->components[0].get(), object->GetComponent<Transform>());
    EXPECT_EQ(object->components[1].get(), object->GetComponent<Mesh>());
    EXPECT_LT(GetComponentTypeID<Transform>(), GetComponentTypeID<Mesh>());
    EXPECT_TRUE(object->components[0]->enabled);
    EXPECT_TRUE(object->components[1]->enabled);
    EXPECT_EQ(object->GetComponent<Transform>()->owner, object);
    EXPECT_TRUE(object->active);
    // depthRef points into the Transform's own position, at its z.
    EXPECT_EQ(object->depthRef, &object->GetComponent<Transform>()->position.z);
}

TEST_F(ComponentAccess, MissingComponentIsNullAndRemovingItChangesNothing)
{
    auto* object = new GameObject("v", "f");
    EXPECT_EQ(object->GetComponent<Absent>(), nullptr);
    EXPECT_FALSE(object->HasComponent<Absent>());
    object->RemoveComponent<Absent>();
    EXPECT_EQ(object->components.size(), 2u);
}

TEST_F(ComponentAccess, SecondAddShadowsTheFirstAndRemoveDeletesOnlyTheNewer)
{
    auto* object = new GameObject("v", "f");
    Probe* older = object->AddComponent<Probe>(1);
    Probe* newer = object->AddComponent<Probe>(2);
    EXPECT_TRUE(older->initialised);
    EXPECT_TRUE(newer->initialised);
    EXPECT_EQ(newer->owner, object);
    ASSERT_EQ(object->components.size(), 4u);
    // Lookup gives the newer Probe: the type's slot holds the last one added.
    EXPECT_EQ(object->GetComponent<Probe>(), newer);

    object->RemoveComponent<Probe>();
    EXPECT_FALSE(object->HasComponent<Probe>());
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    ASSERT_EQ(object->components.size(), 3u);
    // The vector keeps the older Probe at index 2 after the newer is erased from index 3.
    EXPECT_EQ(object->components[2].get(), older); // still updated, no longer reachable by type
    EXPECT_EQ(older->tag, 1);

    object->RemoveComponent<Probe>(); // the slot is empty now: the older one stays
    EXPECT_EQ(object->components.size(), 3u);
}
