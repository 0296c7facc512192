#pragma once
#include "editor/FileDialog.h"
#include "editor/MapEditor.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "platform/KeyState.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace EditorTest
{
// Answers every question at once with the path the test put in next (nothing = cancelled). With
// stayOpen it never answers and stays open, as a user who has not decided yet.
class FakeFileDialog : public FileDialog
{
public:
    void Ask(FileDialogKind kind, Answer answer) override
    {
        asked.push_back(kind);
        if (stayOpen)
        {
            return;
        }
        answer(next);
    }
    bool IsOpen() const override { return stayOpen; }
    void Show() override { ++shows; }

    std::optional<std::string> next;
    std::vector<FileDialogKind> asked;
    bool stayOpen = false;
    int shows = 0;
};

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A private folder for the CSV files of one test.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-editor-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            path = pattern;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

// The editor entered the way the menu enters it, on the checkout's Resources, with a fake dialog.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KestrelEngine::GameEngine::GetInstance();
        KestrelEngine::InitTransformStatics(1280, 720);
        KestrelEngine::LoadGameDataPaths();
        Platform::ClearKeyStates();
        editor = MapEditor::GetInstance();
        auto fake = std::make_unique<FakeFileDialog>();
        dialog = fake.get();
        editor->SetFileDialog(std::move(fake));
        KestrelEngine::GameStateManager::GetInstance()->ChangeState(editor);
    }
    void TearDown() override { Platform::ClearKeyStates(); }

    bool Save(const std::string& path)
    {
        dialog->next = path;
        editor->RequestSave();
        return std::filesystem::exists(path);
    }
    void Load(const std::string& path)
    {
        dialog->next = path;
        editor->RequestLoad();
    }
    // Mouse at a client pixel (top-left origin) of the 1280 x 720 window.
    static void MouseAt(int x, int y) { KestrelEngine::InputSystem::GetInstance()->cursorPoint = {x, y}; }
    // The client pixel over world point (x, y) with the camera at the origin.
    static void MouseOverWorld(float x, float y)
    {
        MouseAt(640 + static_cast<int>(x), 360 - static_cast<int>(y));
    }

    // The texts of the grid, row by row, as SaveToCsv writes them.
    std::vector<std::string> GridTexts() const
    {
        std::vector<std::string> texts;
        for (int r = 0; r < editor->GridHeight(); ++r)
        {
            for (int c = 0; c < editor->GridWidth(); ++c)
            {
                texts.push_back(MapEditor::CellText(*editor->GridCell(c, r)));
            }
        }
        return texts;
    }

    CoreTest::SingletonSweep sweep;
    TempFolder folder;
    MapEditor* editor = nullptr;
    FakeFileDialog* dialog = nullptr;
};
} // namespace EditorTest
