/*
 * Checks SpritesHandler, which keeps named sprite animations, each paired with a mesh, and
 * updates, draws and follows only the current one. The fixture's 0.05 s frame delta matches each
 * animation's 0.05 s frame time, so every Update steps the current animation by exactly one frame.
 * The tests cover the last-added animation becoming current, Play switching without rewinding,
 * ResetAnimations, names that are not there, an empty set, and loading from an archetype line.
 */
#include "engine/graphics/SpritesHandler.h"
#include "../core/CoreTestSupport.h"
#include "engine/core/ArchetypeLoader.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
class SpritesHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        GameEngine::GetInstance()->frameDelta = 0.05; // every 0.05 s frame timer fires on each update
        object = Factory::GetInstance()->Create<GameObject>();
        handler = object->AddComponent<SpritesHandler>();
    }

    // Adds a looping one-row animation of `frames` frames (or a still sheet with no frame time).
    SpriteAnim* Add(const std::string& name, int frames, float seconds = 0.05f, bool loop = true)
    {
        handler->AddAnimation(name, "../Resources/Textures/Game/" + name + ".png", kGlNearest, "world.vert",
                              "sprite.frag");
        SpriteAnim* anim = handler->GetAnimation(name);
        // One row of `frames` columns; with seconds equal to the frame delta, each Update advances
        // exactly one frame.
        anim->SetAnimation(frames, 1, seconds, loop, 1, -1);
        return anim;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            handler->Update();
        }
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
    GameObject* object = nullptr;
    SpritesHandler* handler = nullptr;
};
} // namespace

// Walk gets two updates and Jump one, so Walk stands at 2. Replaying Walk keeps 2, and three more
// updates make 5, while Jump, no longer current, stays at 1.
TEST_F(SpritesHandlerTest, LastAddedIsCurrentAndPlayContinuesWhereItStood)
{
    SpriteAnim* walk = Add("Walk", 8);
    SpriteAnim* jump = Add("Jump", 8);
    EXPECT_EQ(handler->currentName, "Jump");
    EXPECT_EQ(handler->currentAnimation, jump);
    EXPECT_EQ(handler->currentMesh, handler->animations.at("Jump").first);
    EXPECT_EQ(jump->linkedMesh, handler->currentMesh);
    EXPECT_EQ(handler->currentMesh->texture->name, "../Resources/Textures/Game/Jump.png");

    handler->Play("Walk");
    Frames(2);
    handler->Play("Jump");
    Frames(1);
    EXPECT_EQ(walk->currentFrame, 2); // not current: stood still
    EXPECT_EQ(jump->currentFrame, 1);
    handler->Play("Walk");
    EXPECT_EQ(walk->currentFrame, 2); // no rewind
    for (int i = 0; i < 3; ++i)
    {
        handler->Play("Walk"); // playing the current one every frame does not restart it
        Frames(1);
    }
    EXPECT_EQ(walk->currentFrame, 5);
    EXPECT_EQ(jump->currentFrame, 1);
}

TEST_F(SpritesHandlerTest, PlayUnpausesAndOthersKeepTheirFinishedFlag)
{
    // Land has two frames and no loop, so two updates leave it finished on its last frame, index
    // 1. Playing Idle must neither rewind Land nor update it.
    SpriteAnim* land = Add("Land", 2, 0.05f, false);
    SpriteAnim* idle = Add("Idle", 4);
    handler->Play("Land");
    Frames(2);
    ASSERT_TRUE(land->IsFinished());
    idle->paused = true;
    handler->Play("Idle");
    EXPECT_FALSE(idle->paused);
    Frames(3);
    EXPECT_TRUE(land->IsFinished());
    EXPECT_EQ(land->currentFrame, 1);
}

TEST_F(SpritesHandlerTest, ResetAnimationsRewindsAllAndKeepsTheCurrentEntry)
{
    SpriteAnim* land = Add("Land", 3, 0.05f, false);
    SpriteAnim* idle = Add("Idle", 4);
    handler->Play("Land");
    Frames(4);
    handler->Play("Idle");
    Frames(1);
    idle->paused = true;
    // Land ran past its end with four updates over three frames; ResetAnimations rewinds it and
    // clears its finished flag. It leaves the current name and Idle's paused flag as they were.
    handler->ResetAnimations();
    EXPECT_EQ(handler->currentName, "Idle");
    EXPECT_EQ(land->currentFrame, 0);
    EXPECT_FALSE(land->IsFinished());
    EXPECT_EQ(idle->currentFrame, 0);
    EXPECT_TRUE(idle->paused);
}

TEST_F(SpritesHandlerTest, UnknownNamesInsertNothingAndKeepTheCurrentAnimation)
{
    CoreTest::LogCapture log;
    SpriteAnim* idle = Add("Idle", 4);
    EXPECT_EQ(handler->GetAnimation("Swim"), nullptr);
    // Neither GetAnimation nor Play inserts an entry for a missing name, so the map keeps its one
    // entry and Idle stays current.
    handler->Play("Swim");
    handler->Play("Swim");
    handler->Play("Fly");
    EXPECT_EQ(handler->animations.size(), 1u);
    EXPECT_EQ(handler->currentName, "Idle");
    EXPECT_EQ(handler->currentAnimation, idle);
    EXPECT_EQ(log.LineCount(), 2); // once per name
    EXPECT_NE(log.Text().find("\"Swim\""), std::string::npos);
    EXPECT_NE(log.Text().find("\"Fly\""), std::string::npos);

    // The failed plays left Idle current, so one update after the reset takes it from 0 to 1.
    handler->ResetAnimations();
    Frames(1);
    EXPECT_EQ(idle->currentFrame, 1);
}

TEST_F(SpritesHandlerTest, CurrentMeshFollowsTheOwnerAndAnEmptySetDoesNothing)
{
    // With no animation added, Update and Draw run on an empty set and leave currentMesh null.
    handler->Update();
    handler->Draw();
    EXPECT_EQ(handler->currentMesh, nullptr);

    Add("Idle", 4);
    Transform* transform = object->GetComponent<Transform>();
    transform->position = Vec3(30.0f, -20.0f, 0.0f);
    transform->Update();
    handler->Update();
    // Update copies the owner's transform matrix into the current mesh, so the transform is
    // updated first for the new position to reach the mesh.
    EXPECT_EQ(handler->currentMesh->modelMatrix, transform->model);
    EXPECT_EQ(handler->followedObject, object);
}

namespace
{
// Reads exactly one int, so its value shows where the reader stood after the component before it.
struct Counter : Component, ISerializable
{
    void Deserialize(Serializer& serializer) override { serializer.ReadInt(value); }
    int value = -1;
};
} // namespace

TEST_F(SpritesHandlerTest, AnimationManagerRecordHasNoFields)
{
    gameDataPaths[GameKey::ArchetypeFolder] = "../Resources/Objects/";
    gameDataPaths[GameKey::TextureFolder] = "../Resources/Textures/";
    Factory::GetInstance()->RegisterComponent<SpritesHandler>("AnimationManager");
    Factory::GetInstance()->RegisterComponent<Counter>("Counter");
    // AnimationManager is followed directly by the next component name. If SpritesHandler read any
    // field here, it would take "Counter" and the 9 would not reach Counter.
    resources.Write("Objects/Door.txt", "GameObject Door null 1 0 AnimationManager Counter 9\n");
    GameObject* door = LoadArchetypeObject("Door");
    gameDataPaths.clear();
    auto* made = door->GetComponent<SpritesHandler>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "AnimationManager");
    EXPECT_EQ(made->followedObject, door);
    EXPECT_TRUE(made->animations.empty());
    ASSERT_NE(door->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(door->GetComponent<Counter>()->value, 9);
}
