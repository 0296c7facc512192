#pragma once
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Platform
{
class MessagePump;

// The one game window. Owns the SDL window (and SDL's video subsystem while it lives).
class Window
{
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Client area exactly clientWidth x clientHeight, not resizable; className becomes the X11 class.
    // False (with SDL's reason in LastError) when the window cannot be made.
    bool Create(const std::string& title, const std::string& className, int clientWidth, int clientHeight);
    // The size of the display the window opens on (the first), starting SDL's video for it as Create
    // does; false (with the reason in LastError) when there is none.
    bool DisplaySize(const std::string& className, int& width, int& height);
    void Show();
    // Destroys the window and posts Destroy to the pump.
    void Destroy(MessagePump& pump);
    bool IsOpen() const { return window != nullptr; }

    // The drawable area in pixels, as the window system really has it (the GL viewport, the GUI and the
    // mouse mapping all use it).
    void GetClientSize(int& width, int& height) const;
    // Desktop full screen; leaving it restores the windowed size and position.
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen; }

    // The about box, modal: returns when the user dismisses it, or at once when a close request
    // (SIGINT, SIGTERM) comes, which ends the box; after a close request no box is shown. False (with the
    // reason in LastError) when it cannot be shown, as on an X server without core fonts.
    bool ShowAboutBox();

    const std::string& LastError() const { return lastError; }
    SDL_Window* Native() const { return window; }

private:
    bool InitVideo(const std::string& className);
    static int SizeWatch(void* self, SDL_Event* event);

    SDL_Window* window = nullptr;
    bool fullscreen = false;
    bool ownsVideo = false;
    // Asked of the window system again after any size change.
    mutable bool sizeKnown = false;
    mutable int knownWidth = 0;
    mutable int knownHeight = 0;
    // Windowed placement saved when full screen is entered.
    int savedX = 0;
    int savedY = 0;
    int savedWidth = 0;
    int savedHeight = 0;
    std::string lastError;
};
} // namespace Platform
