/*
 * Checks that the editor's Attributes window grows taller to show a status line that wraps. It
 * runs editor frames before and after setting a long status, then compares the window's size and
 * scroll range.
 */
#include "editor/AttributesWindow.h"
#include "MapEditorTestSupport.h"
#include "engine/core/ImguiManager.h"
#include <imgui.h>
#include <imgui_internal.h>

using namespace EditorTest;

// A "Loaded <path>" line of a deep folder wraps over several lines: the window grows to show all of it.
TEST_F(EditorFixture, AttributesWindowShowsAWholeLongStatusLine)
{
    KestrelEngine::ImguiManager* gui = KestrelEngine::ImguiManager::GetInstance();
    gui->CreateGuiContext();
    editor->Attributes().SetShown(true);
    // Three frames in a row give the window's size time to follow its content before it is
    // measured.
    auto frames = [&]
    {
        for (int frame = 0; frame < 3; ++frame)
        {
            gui->BeginGuiFrame(1.0f / 60.0f, 1280, 720, 900, 600);
            editor->Update();
            gui->RenderGuiFrame();
        }
    };
    frames();
    const ImGuiWindow* window = ImGui::FindWindowByName("Attributes");
    ASSERT_NE(window, nullptr);
    const ImVec2 shortSize = window->Size;
    editor->Attributes().SetStatus("Loaded /home/someone/projects/tidewell/Resources/Data/Game/levels/"
                                   "drafts/second-attempt/MapLayer_Level2_Foreground.csv");
    frames();
    // A ScrollMax.y of zero means none of the wrapped text is hidden below the window's edge.
    EXPECT_FLOAT_EQ(window->ScrollMax.y, 0.0f) << "the status line runs below the window's edge";
    EXPECT_GT(window->Size.y, shortSize.y);
    // An unchanged width shows the long line wrapped onto more lines instead of widening the
    // window.
    EXPECT_FLOAT_EQ(window->Size.x, shortSize.x);
    gui->Shutdown();
}
