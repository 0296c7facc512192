#include "editor/AttributesWindow.h"
#include "editor/EditorPalette.h"
#include "editor/ImguiFileDialog.h"
#include "editor/MapEditor.h"
#include "engine/core/DataPaths.h"
#include <cfloat>
#include <imgui.h>

using namespace KestrelEngine;

void AttributesWindow::SetTypedSize(int width, int height)
{
    typedWidth = width;
    typedHeight = height;
}

void AttributesWindow::SetFileDialog(std::unique_ptr<FileDialog> dialog)
{
    fileDialog = std::move(dialog);
}

void AttributesWindow::AskForPath(FileDialogKind kind, std::function<void(const std::string&)> use)
{
    if (fileDialog == nullptr)
    {
        fileDialog = std::make_unique<ImguiFileDialog>(GamePath(GameKey::DataFolder));
    }
    fileDialog->Ask(kind,
                    [use = std::move(use)](const std::optional<std::string>& path)
                    {
                        if (path)
                        {
                            use(*path);
                        }
                    });
}

void AttributesWindow::Show(MapEditor& editor)
{
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    // Fixed width; the height grows with the status line (a long "Loaded <path>" wraps) instead of
    // clipping it.
    // The size given on the first frame also spares the window the hidden frame a new auto-sized window
    // spends measuring itself, so the mouse over it is known at once.
    ImGui::SetNextWindowSize(ImVec2(320.0f, 250.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints(ImVec2(320.0f, 250.0f), ImVec2(320.0f, FLT_MAX));
    // Shown, it leaves the keyboard to the editor (S hides it again); a click in it takes the keyboard.
    ImGui::Begin("Attributes", nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    // An open combo list is a window of its own: any GUI window under the mouse stops painting.
    mouseOver = ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows |
                                       ImGuiHoveredFlags_AllowWhenBlockedByPopup) ||
                ImGui::GetIO().WantCaptureMouse;
    ImGui::InputInt("Grid Width", &typedWidth, 1, 100);
    ImGui::InputInt("Grid Height", &typedHeight, 1, 100);
    if (ImGui::Button("Update"))
    {
        editor.ApplyTypedGridSize();
    }
    ImGui::NewLine();
    ImGui::NewLine();
    ImGui::NewLine();
    const EditorPalette& palette = editor.Palette();
    const std::vector<std::string>& names = palette.SheetNames();
    if (names.empty())
    {
        ImGui::TextDisabled("No tileset listed");
    }
    else if (ImGui::BeginCombo("Sprite Sheet", names[static_cast<size_t>(palette.ComboIndex())].c_str()))
    {
        for (int k = 0; k < static_cast<int>(names.size()); ++k)
        {
            const bool chosen = k == palette.ComboIndex();
            if (ImGui::Selectable(names[static_cast<size_t>(k)].c_str(), chosen) && !chosen)
            {
                editor.ChooseTileset(k);
            }
        }
        ImGui::EndCombo();
    }
    ImGui::NewLine();
    ImGui::NewLine();
    if (ImGui::Button("Save to CSV"))
    {
        editor.RequestSave();
    }
    ImGui::SameLine();
    if (ImGui::Button("Load from CSV"))
    {
        editor.RequestLoad();
    }
    ShowStatusLine();
    ImGui::End();
}

void AttributesWindow::ShowStatusLine() const
{
    if (!status.empty())
    {
        ImGui::TextWrapped("%s", status.c_str());
    }
}
