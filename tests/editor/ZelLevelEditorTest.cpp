#include "editor/ZelLevelEditor.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "game/states/ZelGameLogic.h"
#include "platform/Clock.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <imgui.h>

using namespace KestrelEngine;

TEST(ZelLevelEditor, MadeOnceByTheGameStatesFrameAndKeepsTheUsersStyle)
{
    TestSupport::TempResources resources;
    uint32_t now = 1000;
    Platform::SetClockSource([&] { return now; });
    ImguiManager::GetInstance()->CreateGuiContext();
    GameEngine* engine = GameEngine::GetInstance();
    GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    EXPECT_FALSE(ZelLevelEditor::Exists());

    now += 20;
    engine->RunFrame();
    ASSERT_TRUE(ZelLevelEditor::Exists());
    ZelLevelEditor* editor = ZelLevelEditor::GetInstance();
    EXPECT_FLOAT_EQ(ImGui::GetStyle().FrameRounding, 5.0f);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w, 0.0f);

    ImGui::GetStyle().FrameRounding = 2.0f; // a user's change
    GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    now += 20;
    engine->RunFrame();
    EXPECT_EQ(ZelLevelEditor::GetInstance(), editor);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().FrameRounding, 2.0f);
    ImguiManager::GetInstance()->Shutdown();
    Platform::SetClockSource(nullptr);
}
