#pragma once
#include <functional>
#include <imgui.h>
#include <string>
#include <vector>

namespace TestSupport
{
class HeadlessGuiFrame;

// Works a GUI that build() makes anew in every frame of a HeadlessGuiFrame, with the mouse as a person
// would. A widget is named by its path: the tree-node titles it sits in, then its own label or "###" id
// (for example {"BoundingBox", "###px3"}). Its place comes from the library's keyboard-navigation
// focus, which records the rectangle of the focused widget when it is drawn.
class GuiDriver
{
public:
    using Path = std::vector<std::string>;

    GuiDriver(HeadlessGuiFrame& frame, std::function<void()> build);

    // The widget's centre in screen pixels; false when it was not drawn.
    bool Locate(const Path& path, ImVec2& centre);
    // Press and release on the widget (buttons, checkboxes, tree nodes).
    bool Click(const Path& path);
    // Press on a drag field, move dx pixels to the right and release.
    bool Drag(const Path& path, float dx);

    // One frame: the mouse as set, then build().
    void Frame();

private:
    bool HoveredAfterMove(const ImVec2& at, unsigned int id);
    unsigned int IdOf(const Path& path) const;

    HeadlessGuiFrame& frame;
    std::function<void()> build;
};
} // namespace TestSupport
