#include "editor/ImguiFileDialog.h"
#include "MapEditorTestSupport.h"
#include "engine/core/ImguiManager.h"
#include <imgui.h>

using namespace EditorTest;

namespace
{
// A dialog on a private folder holding "level.csv" and the folder "maps", with its answers recorded.
class FileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteText(folder.File("level.csv"), "1_0_0,\n");
        std::filesystem::create_directory(folder.path / "maps");
    }

    void Ask(FileDialogKind kind)
    {
        dialog.Ask(kind,
                   [this](const std::optional<std::string>& path)
                   {
                       ++answers;
                       answer = path;
                   });
    }

    TempFolder folder;
    ImguiFileDialog dialog{folder.path};
    int answers = 0;
    std::optional<std::string> answer;
};
} // namespace

TEST_F(FileDialogTest, OpenAcceptsOnlyAnExistingFile)
{
    Ask(FileDialogKind::Open);
    EXPECT_EQ(dialog.Path(), (folder.path / "").string()) << "starts in its folder";
    struct Case
    {
        std::string typed;
        bool refused;
    };
    const Case cases[] = {
        {"missing.csv", true}, {folder.File("missing.csv"), true}, {"", true}, {"level.csv", false}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(dialog.IsOpen()) << c.typed;
        dialog.SetPath(c.typed);
        dialog.PressOk();
        EXPECT_EQ(dialog.IsOpen(), c.refused) << c.typed;
        EXPECT_EQ(!dialog.Error().empty(), c.refused) << c.typed;
    }
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, folder.File("level.csv")) << "a relative name is taken from the listed folder";
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAFile)
{
    Ask(FileDialogKind::Save);
    dialog.SetPath(folder.File("level.csv"));
    dialog.PressOk();
    EXPECT_TRUE(dialog.AskingToOverwrite());
    EXPECT_EQ(answers, 0);
    dialog.ConfirmOverwrite(false);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_FALSE(dialog.AskingToOverwrite());
    EXPECT_EQ(answers, 0);

    dialog.PressOk();
    dialog.ConfirmOverwrite(true);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, folder.File("level.csv"));
    EXPECT_EQ(ReadText(folder.File("level.csv")), "1_0_0,\n") << "asking wrote nothing";
}

TEST_F(FileDialogTest, SaveRefusesAMissingFolderAndTakesANewFileAtOnce)
{
    Ask(FileDialogKind::Save);
    for (const std::string& typed : {folder.File("nowhere/level.csv"), std::string("nowhere/level.csv")})
    {
        dialog.SetPath(typed);
        dialog.PressOk();
        EXPECT_TRUE(dialog.IsOpen()) << typed;
        EXPECT_FALSE(dialog.AskingToOverwrite()) << typed;
        EXPECT_NE(dialog.Error().find("No such folder"), std::string::npos) << typed;
    }
    dialog.SetPath("maps/new.csv");
    dialog.PressOk();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, (folder.path / "maps" / "new.csv").string());
    EXPECT_FALSE(std::filesystem::exists(folder.path / "maps" / "new.csv")) << "the dialog only chooses";
}

TEST_F(FileDialogTest, OkOnAFolderEntersItAndCancelAnswersNothing)
{
    Ask(FileDialogKind::Open);
    dialog.SetPath("maps");
    dialog.PressOk();
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.Folder(), folder.path / "maps");
    dialog.SetPath("..");
    dialog.PressOk();
    EXPECT_EQ(dialog.Folder(), folder.path);
    dialog.PressCancel();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer.has_value());
    dialog.PressCancel();
    EXPECT_EQ(answers, 1) << "answered once";
}

TEST_F(FileDialogTest, ShowsAsAModalPopupAcrossFramesAndClosesOnCancel)
{
    KestrelEngine::ImguiManager* gui = KestrelEngine::ImguiManager::GetInstance();
    gui->CreateGuiContext();
    Ask(FileDialogKind::Save);
    for (int frame = 0; frame < 3; ++frame)
    {
        gui->BeginGuiFrame(1.0f / 60.0f, 1280, 720, 640, 360);
        dialog.Show();
        EXPECT_TRUE(ImGui::IsPopupOpen("###FileDialog", ImGuiPopupFlags_AnyPopupId)) << frame;
        gui->RenderGuiFrame();
    }
    EXPECT_TRUE(dialog.IsOpen());
    dialog.PressCancel();
    gui->BeginGuiFrame(1.0f / 60.0f, 1280, 720, 640, 360);
    dialog.Show();
    gui->RenderGuiFrame();
    EXPECT_EQ(answers, 1);
    gui->Shutdown();
}
