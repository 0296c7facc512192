#pragma once
#include "editor/FileDialog.h"
#include <functional>
#include <memory>
#include <string>

class MapEditor;

// The "Attributes" window (key S): the typed grid size and "Update", the "Sprite Sheet" combo, the two CSV
// buttons and the status line; and the file dialog those buttons open.
class AttributesWindow
{
public:
    // Draws the window inside an open GUI frame and notes whether the mouse is over it.
    void Show(MapEditor& editor);

    bool Shown() const { return shown; }
    void SetShown(bool show) { shown = show; }
    // The mouse was over the window (or a list it opened) at its last Show; false while it is not shown.
    bool MouseOver() const { return mouseOver; }
    void ClearMouseOver() { mouseOver = false; }

    // What the "Grid Width" and "Grid Height" fields hold (used by "Update").
    int TypedWidth() const { return typedWidth; }
    int TypedHeight() const { return typedHeight; }
    void SetTypedSize(int width, int height);

    // The last save, load or resize result, shown under the buttons.
    const std::string& Status() const { return status; }
    void SetStatus(const std::string& text) { status = text; }

    // Asks the dialog for a path (a default one on the game's data folder when none was set) and hands
    // it to use once the user confirms.
    void AskForPath(FileDialogKind kind, std::function<void(const std::string&)> use);
    void SetFileDialog(std::unique_ptr<FileDialog> dialog);
    FileDialog* Dialog() const { return fileDialog.get(); }
    bool DialogOpen() const { return fileDialog != nullptr && fileDialog->IsOpen(); }

private:
    void ShowStatusLine() const;

    bool shown = false;
    bool mouseOver = false;
    int typedWidth = 30;
    int typedHeight = 15;
    std::string status;
    std::unique_ptr<FileDialog> fileDialog;
};
