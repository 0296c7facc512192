/*
 * Tests the Factory singleton. Create keeps non-entity objects in ownedObjects, but a GameObject
 * goes to the end of EntityManager's list instead. FindObjectCreator and FindComponentCreator look
 * up creators by name without inserting, and a second registration under a name replaces the
 * first. A creator from RegisterComponent adds the component to the GameObject, sets its name and
 * owner, and does not read when given a null serializer; the matching getter returns the component
 * as an ISerializable, or null if the object has none. Destroy deletes owned and named objects
 * except entities, which EntityManager::Destroy deletes.
 */
#include "engine/core/Factory.h"
#include "CoreTestSupport.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Serializer.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
// A serialisable component whose record is one integer.
struct Counter : Component, ISerializable
{
    void Deserialize(Serializer& serializer) override
    {
        // reads counts Deserialize calls, so a test can tell whether a creator read from a
        // serializer.
        reads++;
        serializer.ReadInt(value);
    }
    int value = -1;
    int reads = 0;
};

// Objects that count their destructions.
struct Tracked : IObject
{
    ~Tracked() override { ++deaths; }
    // The counters are static so they can be read after the objects are gone; each test resets
    // them before use.
    static inline int deaths = 0;
};

struct TrackedObject : GameObject
{
    TrackedObject() : GameObject("world.vert", "sprite.frag") {}
    ~TrackedObject() override { ++deaths; }
    static inline int deaths = 0;
};

class FactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { InitTransformStatics(1280, 720); }
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(FactoryTest, KeepsWhatItMakesExceptEntities)
{
    Factory* factory = Factory::GetInstance();
    Mesh* first = factory->Create<Mesh>();
    Mesh* second = factory->Create<Mesh>();
    // Only the two meshes are kept here; the GameObject and the one from CreateWithShader go to
    // the entity list, so the count stays at 2.
    EXPECT_EQ(factory->ownedObjects, (std::vector<IObject*>{first, second}));

    GameObject* object = factory->Create<GameObject>();
    EXPECT_EQ(factory->ownedObjects.size(), 2u);
    EXPECT_EQ(EntityManager::GetInstance()->Entities().back(), object);
    GameObject* screen = factory->CreateWithShader("screen.vert");
    EXPECT_EQ(factory->ownedObjects.size(), 2u);
    EXPECT_EQ(EntityManager::GetInstance()->Entities().back(), screen);
}

TEST_F(FactoryTest, GameObjectIsTheRegisteredTypeKey)
{
    const ObjectCreator* creator = Factory::GetInstance()->FindObjectCreator("GameObject");
    ASSERT_NE(creator, nullptr);
    // Calling the creator builds an object, and the dynamic_cast checks that it is a GameObject.
    EXPECT_NE(dynamic_cast<GameObject*>((*creator)()), nullptr);
    EXPECT_EQ(Factory::GetInstance()->FindObjectCreator("Widget"), nullptr);
    EXPECT_EQ(Factory::GetInstance()->objectCreators.count("Widget"), 0u); // looking did not insert
}

TEST_F(FactoryTest, SecondRegistrationUnderANameWins)
{
    Factory* factory = Factory::GetInstance();
    int which = 0;
    factory->RegisterComponentCreator("Thing", [&which](GameObject*, Serializer*) { which = 1; });
    factory->RegisterComponentCreator("Thing", [&which](GameObject*, Serializer*) { which = 2; });
    (*factory->FindComponentCreator("Thing"))(nullptr, nullptr);
    EXPECT_EQ(which, 2);
}

TEST_F(FactoryTest, CreatorWithoutSerializerAddsAndNamesWithoutReading)
{
    Factory* factory = Factory::GetInstance();
    factory->RegisterComponent<Counter>("Counter");
    GameObject* object = factory->Create<GameObject>();
    (*factory->FindComponentCreator("Counter"))(object, nullptr);
    Counter* counter = object->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->name, "Counter");
    EXPECT_EQ(counter->reads, 0);
    EXPECT_EQ(counter->owner, object);

    const ComponentGetter* getter = factory->FindComponentGetter("Counter");
    ASSERT_NE(getter, nullptr);
    EXPECT_EQ((*getter)(object), static_cast<ISerializable*>(counter));
    // A fresh GameObject has no Counter, so the getter returns null.
    EXPECT_EQ((*getter)(factory->Create<GameObject>()), nullptr);
}

TEST_F(FactoryTest, DestructionDeletesOwnedAndNamedNonEntities)
{
    Tracked::deaths = 0;
    TrackedObject::deaths = 0;
    Factory* factory = Factory::GetInstance();
    factory->namedObjects["spare"] = new Tracked();
    factory->namedObjects["object"] = new TrackedObject(); // belongs to the entity manager
    factory->Create<Tracked>();
    factory->Create<Tracked>();

    factory->Destroy();
    EXPECT_EQ(Tracked::deaths, 3) << "the named one and both owned ones";
    EXPECT_EQ(TrackedObject::deaths, 0) << "the entity is left to the entity manager";
    // Only the entity manager's Destroy deletes the named TrackedObject, moving its count from 0
    // to 1.
    EntityManager::GetInstance()->Destroy();
    EXPECT_EQ(TrackedObject::deaths, 1);
}
