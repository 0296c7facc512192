#include "editor/ZelLevelEditor.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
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
    EXPECT_FALSE(ZelLevelEditor::Exists());

    clock.now += 20;
    engine->RunFrame();
    ASSERT_TRUE(ZelLevelEditor::Exists());
    ZelLevelEditor* editor = ZelLevelEditor::GetInstance();
    EXPECT_FLOAT_EQ(ImGui::GetStyle().FrameRounding, 5.0f);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w, 0.0f);

    ImGui::GetStyle().FrameRounding = 2.0f; // a user's change
    GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    clock.now += 20;
    engine->RunFrame();
    EXPECT_EQ(ZelLevelEditor::GetInstance(), editor);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().FrameRounding, 2.0f);
    ImguiManager::GetInstance()->Shutdown();
}

namespace
{
// Records the order in which panels were shown.
std::vector<std::string> shown;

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
        object->RemoveComponent<RemovedPanel>(); // this panel is gone now
        return false;
    }
};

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

TEST_F(LevelEditorInspectors, ShownOnlyInDebugModeAndAWalkStopsAtARemovedPanel)
{
    Frame();
    EXPECT_TRUE(shown.empty()) << "debug mode is off";

    ZelLevelEditor::GetInstance()->debugMode = true;
    Frame();
    EXPECT_EQ(shown, (std::vector<std::string>{"crate:removed", "door:note"}));
    EXPECT_FALSE(objects[0]->HasComponent<RemovedPanel>());

    shown.clear();
    Frame();
    EXPECT_EQ(shown, (std::vector<std::string>{"crate:note", "door:note"}));
}
