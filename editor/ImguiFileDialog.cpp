#include "editor/ImguiFileDialog.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "platform/RegularFile.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <cfloat>
#include <cstring>
#include <fstream>
#include <imgui.h>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace
{
constexpr float kWidth = 560.0f;

// Esc takes the key's press from the shared latch, so the editor behind the dialog does not also act on
// it (it would quit) once the dialog is gone. While the dialog has the keyboard the latch reads every key
// as up, and the press is the GUI's own.
bool EscapePressed()
{
    const bool latched = KestrelEngine::InputSystem::GetInstance()->IsKeyTriggered(Platform::Vk::Escape);
    return latched || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
}

// The folder lets someone write in it (the save writes a temporary file there first).
bool FolderWritable(const fs::path& folder)
{
    std::error_code failed;
    const fs::perms perms = fs::status(folder, failed).permissions();
    if (failed)
    {
        return false;
    }
    return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) !=
           fs::perms::none;
}

// Opening for appending writes nothing but fails on a file that cannot be written.
bool FileWritable(const fs::path& file)
{
    std::ofstream probe(file, std::ios::app | std::ios::binary);
    return probe.is_open();
}

// How the game and the editor name a file that is there but is no regular file ("<path>: it is a pipe, not
// a regular file"); empty for anything else. RegularFile looks at the name first and never opens such a
// file, so a pipe with nobody at its other end cannot hold the dialog up.
std::string NotRegularWords(const fs::path& target)
{
    Platform::RegularFile file;
    if (file.Open(target.string()) != Platform::RegularFile::Status::NotRegular)
    {
        return {};
    }
    return target.string() + ": " + file.NotRegularReason();
}

// Absolute, without "." or "..", and without a trailing separator, so its parent is the folder above.
fs::path NormalFolder(const fs::path& folder)
{
    std::error_code failed;
    fs::path normal = fs::weakly_canonical(fs::absolute(folder, failed), failed);
    if (failed)
    {
        normal = folder.lexically_normal();
    }
    if (!normal.has_filename() && normal.has_relative_path())
    {
        normal = normal.parent_path();
    }
    return normal;
}
} // namespace

ImguiFileDialog::ImguiFileDialog(fs::path startFolder)
{
    std::error_code failed;
    folder = NormalFolder(fs::is_directory(startFolder, failed) ? startFolder : fs::current_path(failed));
}

void ImguiFileDialog::Ask(FileDialogKind newKind, Answer newAnswer)
{
    if (open)
    {
        Finish(std::nullopt);
    }
    kind = newKind;
    answer = std::move(newAnswer);
    open = true;
    popupRequested = true;
    askingOverwrite = false;
    error.clear();
    SetPath((folder / "").string());
    RefreshListing();
}

void ImguiFileDialog::SetPath(const std::string& path)
{
    pathField.fill('\0');
    std::strncpy(pathField.data(), path.c_str(), pathField.size() - 1);
    askingOverwrite = false;
}

std::string ImguiFileDialog::Path() const
{
    return std::string(pathField.data());
}

fs::path ImguiFileDialog::Resolve() const
{
    const fs::path typed(Path());
    return typed.is_absolute() ? typed : folder / typed;
}

void ImguiFileDialog::PressOk()
{
    if (!open)
    {
        return;
    }
    const fs::path target = Resolve();
    std::error_code failed;
    error.clear();
    if (!target.has_filename())
    {
        error = "Type a file name.";
        return;
    }
    if (fs::is_directory(target, failed))
    {
        EnterFolder(target);
        return;
    }
    if (kind == FileDialogKind::Open)
    {
        ChooseToOpen(target);
    }
    else
    {
        ChooseToSave(target);
    }
}

void ImguiFileDialog::ChooseToOpen(const fs::path& target)
{
    std::error_code failed;
    error = NotRegularWords(target);
    if (error.empty() && !fs::is_regular_file(target, failed))
    {
        error = "No such file: " + target.string();
    }
    if (error.empty())
    {
        Finish(target.string());
    }
}

void ImguiFileDialog::ChooseToSave(const fs::path& target)
{
    std::error_code failed;
    const fs::path parent = target.parent_path();
    if (!fs::is_directory(parent, failed))
    {
        error = "No such folder: " + parent.string();
        return;
    }
    if (fs::exists(target, failed))
    {
        error = NotRegularWords(target);
        // Only a regular file is probed for writing: opening a pipe to write waits for a reader.
        if (error.empty() && (!fs::is_regular_file(target, failed) || !FileWritable(target)))
        {
            error = "Cannot write " + target.string();
        }
        askingOverwrite = error.empty();
        return;
    }
    if (!FolderWritable(parent))
    {
        error = "Cannot write in " + parent.string();
        return;
    }
    Finish(target.string());
}

void ImguiFileDialog::ConfirmOverwrite(bool replace)
{
    if (!open || !askingOverwrite)
    {
        return;
    }
    askingOverwrite = false;
    if (replace)
    {
        Finish(Resolve().string());
    }
}

void ImguiFileDialog::PressCancel()
{
    if (open)
    {
        Finish(std::nullopt);
    }
}

void ImguiFileDialog::Finish(const std::optional<std::string>& path)
{
    open = false;
    askingOverwrite = false;
    // The answer may ask again: take it out first.
    Answer done = std::move(answer);
    answer = nullptr;
    if (done)
    {
        done(path);
    }
}

void ImguiFileDialog::EnterFolder(const fs::path& target)
{
    folder = NormalFolder(target);
    SetPath((folder / "").string());
    RefreshListing();
}

void ImguiFileDialog::RefreshListing()
{
    listing.clear();
    std::error_code failed;
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed))
    {
        std::error_code kindFailed;
        listing.push_back({it->path().filename().string(), it->is_directory(kindFailed)});
    }
    std::sort(listing.begin(), listing.end(),
              [](const Entry& a, const Entry& b)
              { return a.isFolder != b.isFolder ? a.isFolder : a.name < b.name; });
}

const char* ImguiFileDialog::Title() const
{
    return kind == FileDialogKind::Open ? "Open tile layer###FileDialog" : "Save tile layer###FileDialog";
}

void ImguiFileDialog::Show()
{
    // Widgets exist only between the start and the end of a GUI frame.
    if (!open || ImGui::GetCurrentContext() == nullptr || !KestrelEngine::ImguiManager::Exists() ||
        !KestrelEngine::ImguiManager::GetInstance()->InFrame())
    {
        return;
    }
    if (popupRequested)
    {
        ImGui::OpenPopup(Title());
        popupRequested = false;
    }
    const ImVec2 centre(ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y * 0.5f);
    ImGui::SetNextWindowPos(centre, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    // Fixed width, height fitted to the content every frame: an error line must not push the buttons out.
    ImGui::SetNextWindowSizeConstraints(ImVec2(kWidth, 0.0f), ImVec2(kWidth, FLT_MAX));
    if (!ImGui::BeginPopupModal(Title(), nullptr,
                                ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize))
    {
        // The popup went away without our buttons (another popup took over): count it as cancelled.
        Finish(std::nullopt);
        return;
    }
    if (EscapePressed())
    {
        if (askingOverwrite)
        {
            ConfirmOverwrite(false);
        }
        else
        {
            PressCancel();
        }
    }
    ShowContents();
    if (!open)
    {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void ImguiFileDialog::ShowContents()
{
    if (!open)
    {
        return;
    }
    ImGui::TextUnformatted(folder.string().c_str());
    ShowListing();
    ImGui::PushItemWidth(-1.0f);
    // The path stays as it is while the user is asked about replacing it.
    const ImGuiInputTextFlags flags =
        ImGuiInputTextFlags_EnterReturnsTrue | (askingOverwrite ? ImGuiInputTextFlags_ReadOnly : 0);
    if (ImGui::InputText("##path", pathField.data(), pathField.size(), flags))
    {
        PressOk();
    }
    ImGui::PopItemWidth();
    if (!error.empty())
    {
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.35f, 0.35f, 1.0f));
        ImGui::TextWrapped("%s", error.c_str());
        ImGui::PopStyleColor();
    }
    ShowButtons();
}

void ImguiFileDialog::ShowListing()
{
    ImGui::BeginChild("##listing", ImVec2(0.0f, 260.0f), true);
    fs::path chosenFolder;
    bool chosenFile = false;
    if (ImGui::Selectable("[..]"))
    {
        chosenFolder = folder.parent_path();
    }
    for (const Entry& entry : listing)
    {
        const std::string label = entry.isFolder ? "[" + entry.name + "]" : entry.name;
        if (ImGui::Selectable(label.c_str(), false, ImGuiSelectableFlags_AllowDoubleClick))
        {
            if (entry.isFolder)
            {
                chosenFolder = folder / entry.name;
            }
            else
            {
                SetPath((folder / entry.name).string());
                chosenFile = ImGui::IsMouseDoubleClicked(0);
            }
        }
    }
    ImGui::EndChild();
    if (!chosenFolder.empty())
    {
        EnterFolder(chosenFolder);
    }
    else if (chosenFile)
    {
        PressOk();
    }
}

void ImguiFileDialog::ShowButtons()
{
    if (askingOverwrite)
    {
        ImGui::Text("%s exists. Replace it?", Resolve().filename().string().c_str());
        if (ImGui::Button("Replace", ImVec2(120.0f, 0.0f)))
        {
            ConfirmOverwrite(true);
        }
        ImGui::SameLine();
        if (ImGui::Button("Back", ImVec2(120.0f, 0.0f)))
        {
            ConfirmOverwrite(false);
        }
        return;
    }
    if (ImGui::Button("OK", ImVec2(120.0f, 0.0f)))
    {
        PressOk();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel", ImVec2(120.0f, 0.0f)))
    {
        PressCancel();
    }
}
