/*
 * Checks how a GameObject made from a vertex and fragment shader name fits into the engine. The
 * object joins the entity manager and gets a Mesh whose shader ids come from the graphics engine's
 * program cache, or stay empty when there is no GL context. Transform changes reach the Mesh's
 * model matrix only through Update or RefreshTransform. The object also builds an archetype path
 * from the configured folder and has a neverActive flag that overrides SetActive.
 */
#include "engine/core/GameObject.h"
#include "CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Transform.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
class GameObjectTest : public ::testing::Test
{
protected:
    // Runs before every test, so each object's Transform is built against a 1280 x 720 screen.
    void SetUp() override { InitTransformStatics(1280, 720); }
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(GameObjectTest, JoinsTheEntityManagerWhenMade)
{
    auto* object = new GameObject("v", "f");
    const auto& entities = EntityManager::GetInstance()->Entities();
    // The count of exactly one holds only if no entity is left over from another test.
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0], object);
    // objectName holds the class label, while name is a separate field that starts empty.
    EXPECT_EQ(object->objectName, "GameObject");
    EXPECT_TRUE(object->name.empty());
}

TEST_F(GameObjectTest, HeadlessShaderLoadFailsWithoutTouchingGl)
{
    auto* object = new GameObject("v", "f");
    const Mesh* mesh = object->GetComponent<Mesh>();
    EXPECT_FALSE(GraphicsEngine::GetInstance()->HasContext());
    // With no context, the Mesh reports its shaders as not ready and keeps program id 0, which the
    // no-op Draw below depends on.
    EXPECT_FALSE(mesh->shadersReady);
    EXPECT_EQ(mesh->shader.program, 0u);
    object->Draw(); // must stay a no-op
}

TEST_F(GameObjectTest, CachedProgramIsFoundOnlyForTheExactPair)
{
    // "ab" + "c" and "a" + "bc" once shared one key; the pair key keeps them apart.
    GraphicsEngine::GetInstance()->programCache[ShaderGLSL::ProgramKey("ab", "c")] = ProgramEntry{7, 8, 9};
    auto* same = new GameObject("ab", "c");
    auto* other = new GameObject("a", "bc");
    const Mesh* sameMesh = same->GetComponent<Mesh>();
    EXPECT_TRUE(sameMesh->shadersReady);
    EXPECT_EQ(sameMesh->shader.program, 7u);
    EXPECT_EQ(sameMesh->shader.vertexShader, 8u);
    EXPECT_EQ(sameMesh->shader.fragmentShader, 9u);
    // A cache hit fills in the ids without compiling, so vertexCompiled stays false.
    EXPECT_FALSE(sameMesh->shader.vertexCompiled);
    EXPECT_FALSE(other->GetComponent<Mesh>()->shadersReady);

    Mesh* mesh = same->GetComponent<Mesh>();
    EXPECT_FALSE(mesh->LoadShaders("x", "y")); // only once per Mesh
    EXPECT_EQ(mesh->shader.program, 7u);
}

TEST_F(GameObjectTest, MoveShowsOnlyAfterTheTransformUpdateOrARefresh)
{
    auto* object = new GameObject("v", "f");
    Mesh* mesh = object->GetComponent<Mesh>();
    object->SetScale(720.0f, 720.0f, 1.0f);
    object->SetPosition(360.0f, 0.0f, 0.0f);
    EXPECT_EQ(mesh->modelMatrix[3], 0.0f);

    object->Update(); // copies the old matrix first, then the Transform rebuilds it
    EXPECT_EQ(mesh->modelMatrix[3], 0.0f);
    // This second Update copies the matrix that the first Update rebuilt, so the move shows up one
    // Update late.
    object->Update();
    EXPECT_FLOAT_EQ(mesh->modelMatrix[3], 0.5f);

    object->SetPosition(-360.0f, 0.0f, 0.0f);
    // RefreshTransform pushes the rebuilt matrix at once, without waiting for an Update.
    object->RefreshTransform();
    EXPECT_FLOAT_EQ(mesh->modelMatrix[3], -0.5f);
}

TEST_F(GameObjectTest, ArchetypeNameSetsThePathUnderTheObjectFolder)
{
    // gameDataPaths is global, so the test clears it at the end to keep the folder out of other
    // tests.
    gameDataPaths[GameKey::ArchetypeFolder] = "../Resources/Objects/";
    auto* object = new GameObject("v", "f");
    object->SetArchetype("Crate");
    EXPECT_EQ(object->archetypeName, "Crate");
    // The path is the folder, then the name, then ".txt".
    EXPECT_EQ(object->archetypePath, "../Resources/Objects/Crate.txt");
    gameDataPaths.clear();
}

TEST_F(GameObjectTest, NeverActiveObjectIgnoresActivation)
{
    auto* object = new GameObject("v", "f");
    object->SetActive(false);
    EXPECT_FALSE(object->active);
    object->SetActive(true);
    EXPECT_TRUE(object->active);
    // Once neverActive is set, SetActive(true) leaves active false.
    object->neverActive = true;
    object->SetActive(true);
    EXPECT_FALSE(object->active);
}
