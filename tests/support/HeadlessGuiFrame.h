#pragma once

struct ImGuiContext;

namespace TestSupport
{
// A GUI context with one open frame and an open "Inspector" window, without a renderer, so inspector
// panels can be built in unit tests. NextFrame ends the frame and opens the next one.
class HeadlessGuiFrame
{
public:
    HeadlessGuiFrame();
    ~HeadlessGuiFrame();
    HeadlessGuiFrame(const HeadlessGuiFrame&) = delete;
    HeadlessGuiFrame& operator=(const HeadlessGuiFrame&) = delete;

    void NextFrame();

private:
    void Open();
    void Close();

    ImGuiContext* own = nullptr;
    ImGuiContext* previous = nullptr;
};
} // namespace TestSupport
