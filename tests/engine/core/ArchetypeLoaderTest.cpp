/*
 * Tests LoadArchetypeObject, which reads the archetype file "<ArchetypeFolder><name>.txt" as a
 * type key, an object name, a texture, an active flag, a depth offset and then name and value
 * component records. For every row in the table, it expects one new GameObject registered with the
 * EntityManager. One fixture runs the table of file texts. Each row rewrites Objects/Case.txt,
 * captures the log, and checks the object's header fields, its Transform and Mesh in slots 0 and
 * 1, the Counter values after them, and at most one error line. SetUp must set the data paths and
 * register Counter before any load.
 */
#include "engine/core/ArchetypeLoader.h"
#include "CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace KestrelEngine;

namespace
{
// A component with a one-integer record, registered as "Counter".
struct Counter : Component, ISerializable
{
    void Deserialize(Serializer& serializer) override { serializer.ReadInt(value); }
    // The default of -1 differs from every value the rows write (3, 4, 5, 7).
    int value = -1;
};

// What one row expects of the loaded object and of the captured log.
struct Expected
{
    bool active;
    // Set for the rows whose file cannot be used at all; it is checked by calling SetActive(true)
    // and seeing active stay false.
    bool neverActive;
    std::string objectName;
    std::string typeKey;
    std::vector<int> counters; // values of the Counter components after Transform and Mesh
    // True when the mesh got a 4-vertex quad; false expects 0 vertices and nearest filtering.
    bool quad;
    // The texture folder joined with the file's texture word, e.g. "../Resources/Textures/" +
    // "crate.png"; empty when the word is "null".
    std::string texture;
    float depthOffset;
    std::string logWord; // empty: nothing logged
};

struct Row
{
    const char* what;
    std::optional<std::string> file; // no file: the archetype is missing
    Expected expected;
};

class ArchetypeLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives Transform's statics a 1280 by 720 size before any object is made.
        InitTransformStatics(1280, 720);
        // Made before any log capture: its start-up reports the data-path file this tree lacks.
        GameEngine::GetInstance();
        // The expected archetypePath is this prefix joined with "Case" and ".txt".
        gameDataPaths[GameKey::ArchetypeFolder] = "../Resources/Objects/";
        gameDataPaths[GameKey::TextureFolder] = "../Resources/Textures/";
        // Lets a "Counter" record make a Counter; an unregistered name such as "Bogus" gives the
        // logged error.
        Factory::GetInstance()->RegisterComponent<Counter>("Counter");
    }
    void TearDown() override { gameDataPaths.clear(); }

    // Members are destroyed in reverse order, so the sweep destroys the singletons before the
    // temporary resources go.
    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
};

// Skips slots 0 and 1 (Transform, Mesh); any later component that is not a Counter shows as -100,
// so an unexpected one makes the list differ.
std::vector<int> CounterValues(const GameObject& object)
{
    std::vector<int> values;
    for (std::size_t i = 2; i < object.components.size(); ++i)
    {
        auto* counter = dynamic_cast<Counter*>(object.components[i].get());
        values.push_back(counter != nullptr ? counter->value : -100);
    }
    return values;
}
} // namespace

TEST_F(ArchetypeLoading, HeaderComponentsAndFaultsInTheFile)
{
    // Component reading stops at the first fault: in "unknown component name", "Bogus" ends it, so
    // "Counter 5" is never read and counters is {3}; in "depth offset not a number", "Counter 3"
    // is not read either.
    const Row rows[] = {
        {"full record",
         "GameObject Crate crate.png 1 0.5 Counter 7\n",
         {true, false, "Crate", "GameObject", {7}, true, "../Resources/Textures/crate.png", 0.5f, ""}},
        {"null texture",
         "GameObject Sign null 1 0 Counter 3 Counter 4",
         {true, false, "Sign", "GameObject", {3, 4}, false, "", 0.0f, ""}},
        {"active written as 2",
         "GameObject Lamp null 2 -1.5",
         {true, false, "Lamp", "GameObject", {}, false, "", -1.5f, ""}},
        {"ends after the depth offset",
         "GameObject Plain null 0 0.25",
         {false, false, "Plain", "GameObject", {}, false, "", 0.25f, ""}},
        {"unknown component name",
         "GameObject Thing null 1 0\nCounter 3\nBogus 4\nCounter 5\n",
         {true, false, "Thing", "GameObject", {3}, false, "", 0.0f, "\"Bogus\""}},
        {"unknown type key",
         "Widget Thing null 1 0 Counter 3",
         {false, true, "Thing", "Widget", {}, false, "", 0.0f, "\"Widget\""}},
        {"empty file", "", {false, true, "GameObject", "", {}, false, "", 0.0f, "\"\""}},
        {"cut after the type key",
         "GameObject\n",
         {true, false, "GameObject", "GameObject", {}, false, "", 0.0f, "no object name"}},
        {"cut after the texture",
         "GameObject Crate null",
         {true, false, "Crate", "GameObject", {}, false, "", 0.0f, "no active flag"}},
        {"cut after the active flag",
         "GameObject Crate null 0\n",
         {false, false, "Crate", "GameObject", {}, false, "", 0.0f, "no depth offset"}},
        {"depth offset not a number",
         "GameObject Crate null 1 deep Counter 3",
         {true, false, "Crate", "GameObject", {}, false, "", 0.0f, "no depth offset"}},
        {"missing file",
         std::nullopt,
         {false, true, "GameObject", "", {}, false, "", 0.0f, "could not be opened"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const Expected& e = row.expected;
        // Removed first so the missing-file row does not find an earlier row's file.
        resources.Remove("Objects/Case.txt");
        if (row.file)
        {
            resources.Write("Objects/Case.txt", *row.file);
        }
        // Started after SetUp made the engine, so only the load's own lines are counted.
        CoreTest::LogCapture log;
        // Taken before the load to check that exactly one entity is added, even when the file
        // fails.
        const std::size_t entities = EntityManager::GetInstance()->Entities().size();

        GameObject* object = LoadArchetypeObject("Case");

        ASSERT_NE(object, nullptr);
        EXPECT_EQ(EntityManager::GetInstance()->Entities().size(), entities + 1);
        EXPECT_EQ(object->active, e.active);
        EXPECT_EQ(object->neverActive, e.neverActive);
        EXPECT_EQ(object->objectName, e.objectName);
        EXPECT_EQ(object->typeKey, e.typeKey);
        EXPECT_EQ(object->archetypeName, "Case");
        EXPECT_EQ(object->archetypePath, "../Resources/Objects/Case.txt");
        EXPECT_EQ(object->depthOffset, e.depthOffset);
        // Asserted so that indexing slots 0 and 1 below stays inside the vector.
        ASSERT_GE(object->components.size(), 2u);
        EXPECT_EQ(object->components[0].get(), object->GetComponent<Transform>());
        EXPECT_EQ(object->components[1].get(), object->GetComponent<Mesh>());
        EXPECT_EQ(CounterValues(*object), e.counters);
        const Mesh* mesh = object->GetComponent<Mesh>();
        EXPECT_EQ(mesh->vertexCount, e.quad ? 4 : 0);
        EXPECT_EQ(mesh->texture->name, e.texture);
        if (!e.quad)
        {
            EXPECT_EQ(mesh->textureFilter, kGlNearest);
        }
        if (e.logWord.empty())
        {
            EXPECT_EQ(log.Text(), "");
        }
        else
        {
            // The capture's "%l: %v" pattern puts "error: " at the start of an error line, so one
            // line means one report.
            EXPECT_EQ(log.LineCount(), 1) << log.Text();
            EXPECT_NE(log.Text().find("error: "), std::string::npos) << log.Text();
            EXPECT_NE(log.Text().find("../Resources/Objects/Case.txt"), std::string::npos) << log.Text();
            EXPECT_NE(log.Text().find(e.logWord), std::string::npos) << log.Text();
        }
        if (e.neverActive)
        {
            object->SetActive(true); // a later visit of its level
            EXPECT_FALSE(object->active);
        }
    }
}

// Checks that the texture name is kept as written, and the quad's six indices form two triangles
// sharing vertices 1 and 2.
TEST_F(ArchetypeLoading, TextureUsesNearestFiltering)
{
    resources.Write("Objects/Case.txt", "GameObject Crate crate.png 1 0");
    GameObject* object = LoadArchetypeObject("Case");
    EXPECT_EQ(object->textureName, "crate.png");
    EXPECT_EQ(object->GetComponent<Mesh>()->textureFilter, kGlNearest);
    EXPECT_EQ(object->GetComponent<Mesh>()->indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
}
