/*
 * Tests the level editor in three ways. Running the game state's frame creates the editor once and
 * sets its style only at creation. In debug mode it shows only the selected object's inspector
 * panels, and a panel's false return stops the walk over that object's panels. Picking by click
 * returns the smallest active object drawn under the point at the camera's depth. The file-level
 * shown vector records every panel shown, in order, and the inspector fixture clears it before
 * each check.
 */
#include "editor/ZelLevelEditor.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoundingBox.h"
#include "game/states/ZelGameLogic.h"
#include "support/FakeClock.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <imgui.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

TEST(ZelLevelEditor, MadeOnceByTheGameStatesFrameAndKeepsTheUsersStyle)
{
    TestSupport::TempResources resources;
    TestSupport::FakeClock clock;
    ImguiManager::GetInstance()->CreateGuiContext();
    GameEngine* engine = GameEngine::GetInstance();
    GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    // Entering the state does not make the editor; the first RunFrame does.
    EXPECT_FALSE(ZelLevelEditor::Exists());

    clock.now += 20;
    engine->RunFrame();
    ASSERT_TRUE(ZelLevelEditor::Exists());
    ZelLevelEditor* editor = ZelLevelEditor::GetInstance();
    // At creation the editor sets a frame rounding of 5 and a window background with alpha 0.
    EXPECT_FLOAT_EQ(ImGui::GetStyle().FrameRounding, 5.0f);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w, 0.0f);

    // Entering the state again and running another frame keeps the same editor and the 2.0 set
    // here, so the style is applied only once.
    ImGui::GetStyle().FrameRounding = 2.0f; // a user's change
    GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    clock.now += 20;
    engine->RunFrame();
    EXPECT_EQ(ZelLevelEditor::GetInstance(), editor);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().FrameRounding, 2.0f);
    // The GUI context was created by this test, so the test also shuts it down.
    ImguiManager::GetInstance()->Shutdown();
}

namespace
{
// Records the order in which panels were shown.
std::vector<std::string> shown;

// Returns true, so the editor goes on to the object's next panel.
class NotePanel : public Component
{
public:
    bool Inspect(GameObject* object) override
    {
        shown.push_back(object->objectName + ":note");
        return true;
    }
};

// A panel whose "Remove Component" button was pressed.
class RemovedPanel : public Component
{
public:
    bool Inspect(GameObject* object) override
    {
        shown.push_back(object->objectName + ":removed");
        // The panel removes itself while it is being inspected, and its false return ends the walk
        // for this frame: the crate's NotePanel does not show until the next frame.
        object->RemoveComponent<RemovedPanel>(); // this panel is gone now
        return false;
    }
};

// The crate gets RemovedPanel before NotePanel, so the removing panel comes first in its walk; the
// door has only a NotePanel.
class LevelEditorInspectors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shown.clear();
        gui->CreateGuiContext();
        for (const char* name : {"crate", "door"})
        {
            GameObject* object = Factory::GetInstance()->Create<GameObject>();
            object->objectName = name;
            objects.push_back(object);
        }
        objects[0]->AddComponent<RemovedPanel>();
        objects[0]->AddComponent<NotePanel>();
        objects[1]->AddComponent<NotePanel>();
    }
    void TearDown() override { gui->Shutdown(); }

    // One whole GUI frame at 1/60 s on a 1280 x 720 window. ShowInspectors is called between
    // BeginGuiFrame and RenderGuiFrame so its widgets belong to that frame.
    void Frame()
    {
        gui->BeginGuiFrame(1.0f / 60.0f, 1280, 720, 0, 0);
        ZelLevelEditor::GetInstance()->ShowInspectors(objects);
        gui->RenderGuiFrame();
    }

    ImguiManager* gui = ImguiManager::GetInstance();
    std::vector<GameObject*> objects;
};
} // namespace

// Trace: with debug off nothing shows; with debug on the crate shows only its removing panel, then
// its note on the next frame; selecting the door shows only its note.
TEST_F(LevelEditorInspectors, OnlyTheChosenObjectsPanelsShowAndAWalkStopsAtARemovedPanel)
{
    ZelLevelEditor* editor = ZelLevelEditor::GetInstance();
    editor->Select(objects[0]);
    Frame();
    EXPECT_TRUE(shown.empty()) << "debug mode is off";

    editor->debugMode = true;
    Frame();
    EXPECT_EQ(shown, (std::vector<std::string>{"crate:removed"}));
    EXPECT_FALSE(objects[0]->HasComponent<RemovedPanel>());

    shown.clear();
    Frame();
    EXPECT_EQ(shown, (std::vector<std::string>{"crate:note"}));

    shown.clear();
    editor->Select(objects[1]);
    Frame();
    EXPECT_EQ(shown, (std::vector<std::string>{"door:note"}));

    // An object of another level (not in the list shown) is let go.
    shown.clear();
    // Made by the factory but never added to objects, so ShowInspectors does not see it.
    GameObject* elsewhere = Factory::GetInstance()->Create<GameObject>();
    editor->Select(elsewhere);
    Frame();
    EXPECT_TRUE(shown.empty());
    // The selection is cleared, not just hidden.
    EXPECT_EQ(editor->Selected(), nullptr);
}

namespace
{
// Objects at depth 0 seen by the camera resting at depth 0 (z 1.2), pixels from the window centre.
class LevelEditorPicking : public ::testing::Test
{
protected:
    // Sets a 1280 x 720 window so the camera's projection matches the screen offsets used below.
    void SetUp() override { InitTransformStatics(1280, 720); }

    // Scale is set to width and height so the drawn quad has the given size even when no box is
    // added. With a box, its owner and size are set and Update runs before picking reads it.
    GameObject* Place(const char* name, const Vec3& at, float width, float height, bool withBox)
    {
        GameObject* object = Factory::GetInstance()->Create<GameObject>();
        object->archetypeName = name;
        Transform* transform = object->GetComponent<Transform>();
        transform->position = at;
        transform->scale = Vec3(width, height, 1.0f);
        if (withBox)
        {
            BoundingBox* box = object->AddComponent<BoundingBox>();
            box->ownerTransform = transform;
            box->width = width;
            box->height = height;
            box->Update();
        }
        objects.push_back(object);
        return object;
    }
    // Where the camera shows a point of depth z: the perspective's pixels per unit at its distance.
    static Vec3 OnScreen(const Vec3& world, const Vec3& camera)
    {
        const float pixelsPerUnit = Camera::GetInstance()->projection[5] / (2.0f * (camera.z - world.z));
        return Vec3((world.x - camera.x) * pixelsPerUnit, (world.y - camera.y) * pixelsPerUnit, 0.0f);
    }

    CoreTest::SingletonSweep sweep;
    std::vector<GameObject*> objects;
};
} // namespace

TEST_F(LevelEditorPicking, AClickChoosesTheSmallestObjectDrawnThereAtTheCamerasDepth)
{
    const Vec3 camera(1000.0f, -500.0f, 1.2f);
    GameObject* area = Place("DialogueTrigger10", Vec3(1200.0f, -500.0f, 0.0f), 400.0f, 300.0f, true);
    GameObject* crate = Place("Crate", Vec3(1250.0f, -520.0f, 0.0f), 64.0f, 64.0f, true);
    GameObject* lantern = Place("Lantern", Vec3(800.0f, -450.0f, 0.0f), 32.0f, 64.0f, false);
    GameObject* deep = Place("Vent", Vec3(700.0f, -600.0f, -1.0f), 64.0f, 32.0f, true);
    GameObject* off = Place("Fire", Vec3(600.0f, -600.0f, 0.0f), 64.0f, 64.0f, true);
    off->active = false;

    // Projects a world point with the same camera that ObjectAt is given, so each check names a
    // world point.
    auto at = [&](const Vec3& world)
    { return ZelLevelEditor::ObjectAt(objects, OnScreen(world, camera), camera); };
    // This point lies in both the area's box and the crate's box; the 64 x 64 crate is smaller
    // than the 400 x 300 area, so it is picked.
    EXPECT_EQ(at(Vec3(1250.0f, -520.0f, 0.0f)), crate) << "inside the area too: the smaller wins";
    EXPECT_EQ(at(Vec3(1270.0f, -500.0f, 0.0f)), crate);
    EXPECT_EQ(at(Vec3(1300.0f, -420.0f, 0.0f)), area);
    EXPECT_EQ(at(Vec3(805.0f, -430.0f, 0.0f)), lantern) << "no box: the drawn quad";
    // The vent sits at z -1 while this camera rests for depth 0, so it is not found even though it
    // covers this x and y.
    EXPECT_EQ(at(Vec3(700.0f, -600.0f, 0.0f)), nullptr) << "the deep layer is not drawn at rest";
    EXPECT_EQ(at(Vec3(600.0f, -600.0f, 0.0f)), nullptr) << "an inactive object is not drawn";
    // No object covers this point.
    EXPECT_EQ(at(Vec3(300.0f, -500.0f, 0.0f)), nullptr);

    // From the deep layer's resting camera the vent is there.
    const Vec3 deepCamera(700.0f, -600.0f, 0.2f);
    // The deep camera at z 0.2 is 1.2 above the vent's z of -1, the same distance as the first
    // camera is above depth 0. The screen centre, Vec3(), then lands on the vent.
    EXPECT_EQ(ZelLevelEditor::ObjectAt(objects, Vec3(), deepCamera), deep);
}
