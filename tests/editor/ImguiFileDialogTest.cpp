#include "editor/ImguiFileDialog.h"
#include "MapEditorTestSupport.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "support/OddFile.h"
#include <fcntl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <iterator>
#include <unistd.h>

using namespace EditorTest;
namespace Vk = Platform::Vk;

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

// OK on each kind of name, typed in full: one that is there but is no regular file is named for what it
// is, in the words the game and the editor use for it elsewhere, and the dialog stays open.
TEST_F(FileDialogTest, OkNamesWhatIsThereButIsNoRegularFile)
{
    const std::string pipe = folder.File("pipe.csv");
    TestSupport::OddFile::Place(pipe, TestSupport::OddFile::Kind::Pipe);
    // Held open at both ends: a dialog that opened the pipe to look at it fails here instead of waiting.
    const int bothEnds = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(bothEnds, 0);
    const std::string missing = folder.File("missing.csv");
    const std::string level = folder.File("level.csv");
    const std::string maps = (folder.path / "maps" / "").string();
    struct Case
    {
        FileDialogKind kind;
        std::string typed;
        std::string error;
        // The path field afterwards: a folder is entered, anything else stays as typed.
        std::string path;
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {FileDialogKind::Open, pipe, pipe + ": it is a pipe, not a regular file", pipe, std::nullopt},
        {FileDialogKind::Open, "/dev/null", "/dev/null: it is a device, not a regular file", "/dev/null",
         std::nullopt},
        {FileDialogKind::Open, missing, "No such file: " + missing, missing, std::nullopt},
        {FileDialogKind::Open, folder.File("maps"), "", maps, std::nullopt},
        {FileDialogKind::Open, level, "", level, level},
        {FileDialogKind::Save, pipe, pipe + ": it is a pipe, not a regular file", pipe, std::nullopt},
        {FileDialogKind::Save, "/dev/null", "/dev/null: it is a device, not a regular file", "/dev/null",
         std::nullopt},
        {FileDialogKind::Save, folder.File("maps"), "", maps, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.kind == FileDialogKind::Open ? "open " : "save ") + c.typed);
        Ask(c.kind);
        dialog.SetPath(c.typed);
        dialog.PressOk();
        EXPECT_EQ(dialog.Error(), c.error);
        EXPECT_EQ(dialog.Path(), c.path);
        EXPECT_EQ(dialog.IsOpen(), !c.chosen.has_value());
        EXPECT_FALSE(dialog.AskingToOverwrite());
        dialog.PressCancel();
        EXPECT_EQ(answer, c.chosen);
    }
    EXPECT_EQ(answers, static_cast<int>(std::size(cases))) << "each answered once";
    ::close(bothEnds);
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

namespace
{
// The dialog drawn in GUI frames of the manager, with the key table as the game loop leaves it.
class FileDialogShown : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        Platform::ClearKeyStates();
        gui->CreateGuiContext();
    }
    void TearDown() override
    {
        gui->Shutdown();
        Platform::ClearKeyStates();
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            gui->BeginGuiFrame(1.0f / 60.0f, 1280, 720, 0, 0);
            dialog.Show();
            gui->RenderGuiFrame();
        }
    }

    // A key as the window procedure leaves it: in the GUI's key state and in the key table.
    static void Key(int virtualKey, bool down)
    {
        ImGui::GetIO().KeysDown[virtualKey] = down;
        Platform::SetKeyDown(virtualKey, down);
    }

    CoreTest::SingletonSweep sweep;
    KestrelEngine::ImguiManager* gui = KestrelEngine::ImguiManager::GetInstance();
};
} // namespace

// Esc cancels the dialog, or goes back from "replace it?"; the editor behind it does not see the press
// (its Esc would end the program) even while the key is still held.
TEST_F(FileDialogShown, EscCancelsOrGoesBackAndTakesThePress)
{
    struct Case
    {
        const char* name;
        bool askingOverwrite;
        bool stillOpen;
    };
    const Case cases[] = {{"path field", false, false}, {"replace it?", true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ask(FileDialogKind::Save);
        if (c.askingOverwrite)
        {
            dialog.SetPath(folder.File("level.csv"));
            dialog.PressOk();
            ASSERT_TRUE(dialog.AskingToOverwrite());
        }
        Frames(2);
        Key(Vk::Escape, true);
        Frames(1);
        EXPECT_EQ(dialog.IsOpen(), c.stillOpen);
        EXPECT_FALSE(dialog.AskingToOverwrite());
        EXPECT_FALSE(KestrelEngine::InputSystem::GetInstance()->IsKeyTriggered(Vk::Escape));
        Key(Vk::Escape, false);
        Frames(1);
        dialog.PressCancel();
    }
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(answer.has_value());
}

// A long error line under the path field: the dialog grows and OK and Cancel stay inside it.
TEST_F(FileDialogShown, AnErrorLineKeepsTheButtonsInside)
{
    Ask(FileDialogKind::Open);
    Frames(2);
    const ImGuiWindow* window = ImGui::FindWindowByName("###FileDialog");
    ASSERT_NE(window, nullptr);
    const float heightBefore = window->Size.y;
    dialog.SetPath(std::string(120, 'x') + ".csv");
    dialog.PressOk();
    ASSERT_FALSE(dialog.Error().empty());
    Frames(3);
    EXPECT_FLOAT_EQ(window->ScrollMax.y, 0.0f) << "content below the dialog's edge";
    EXPECT_GT(window->Size.y, heightBefore);
    EXPECT_FLOAT_EQ(window->Size.x, 560.0f);
}
