#pragma once
#include "editor/FileDialog.h"
#include <array>
#include <filesystem>
#include <string>
#include <vector>

// A modal Dear ImGui dialog: a path field, the listing of one folder, OK and Cancel (Esc cancels, or goes
// back from "replace it?"). Open accepts only an existing regular file; Save needs an existing parent
// folder and a writable target, and asks before replacing a file. A name that is there but is no regular
// file (a pipe, a device) is named for what it is, either way. Relative paths are taken from the listed
// folder.
class ImguiFileDialog : public FileDialog
{
public:
    // Starts in startFolder (falls back to the working folder when it does not exist).
    explicit ImguiFileDialog(std::filesystem::path startFolder);

    void Ask(FileDialogKind kind, Answer answer) override;
    bool IsOpen() const override { return open; }
    void Show() override;

    // What the buttons do; public so the rules can be checked without drawing.
    void SetPath(const std::string& path);
    void PressOk();
    void PressCancel();
    // Answer to "replace it?".
    void ConfirmOverwrite(bool replace);

    std::string Path() const;
    const std::string& Error() const { return error; }
    bool AskingToOverwrite() const { return askingOverwrite; }
    const std::filesystem::path& Folder() const { return folder; }

private:
    struct Entry
    {
        std::string name;
        bool isFolder = false;
    };

    std::filesystem::path Resolve() const;
    void ChooseToOpen(const std::filesystem::path& target);
    void ChooseToSave(const std::filesystem::path& target);
    void EnterFolder(const std::filesystem::path& target);
    void RefreshListing();
    void Finish(const std::optional<std::string>& path);
    void ShowContents();
    void ShowListing();
    void ShowButtons();
    const char* Title() const;

    FileDialogKind kind = FileDialogKind::Open;
    Answer answer;
    bool open = false;
    bool popupRequested = false;
    bool askingOverwrite = false;
    std::filesystem::path folder;
    std::vector<Entry> listing;
    std::array<char, 1024> pathField{};
    std::string error;
};
