#pragma once
#include <functional>
#include <optional>
#include <string>

enum class FileDialogKind
{
    Open,
    Save
};

// Asks the user for a file path. Asking may take many frames (the frame loop keeps running), so the
// answer comes through a callback: the chosen path, or nothing when the user gave up.
class FileDialog
{
public:
    using Answer = std::function<void(const std::optional<std::string>& path)>;

    virtual ~FileDialog() = default;

    // Starts asking; answer runs exactly once. Asking again while open replaces the question (the
    // earlier one is answered with nothing).
    virtual void Ask(FileDialogKind kind, Answer answer) = 0;
    virtual bool IsOpen() const = 0;
    // Once per GUI frame while open: shows the dialog and takes the user's choice.
    virtual void Show() = 0;
};
