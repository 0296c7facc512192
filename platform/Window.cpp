#include "platform/Window.h"
#include "platform/CloseSignals.h"
#include "platform/MessagePump.h"
#include "platform/ModalCloseWatch.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xproto.h>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Platform
{
namespace
{
constexpr int IconSize = 32;

// A water drop over two wave bands, drawn per pixel so the program needs no icon file.
uint32_t IconPixel(const SDL_PixelFormat* format, int x, int y)
{
    const float fx = static_cast<float>(x) + 0.5f;
    const float fy = static_cast<float>(y) + 0.5f;
    // Drop: a circle (centre 16,15 radius 8) with a point above it.
    const float dx = fx - 16.0f;
    const float dy = fy - 15.0f;
    const bool inCircle = dx * dx + dy * dy <= 64.0f;
    const bool inPoint = fy >= 2.0f && fy < 15.0f && (dx < 0 ? -dx : dx) <= (fy - 2.0f) * 0.62f;
    if (inCircle || inPoint)
    {
        const bool highlight = (fx - 13.0f) * (fx - 13.0f) + (fy - 13.0f) * (fy - 13.0f) <= 5.0f;
        return highlight ? SDL_MapRGBA(format, 220, 245, 255, 255) : SDL_MapRGBA(format, 40, 140, 220, 255);
    }
    // Two tide bands along the bottom, each a shallow zig-zag.
    const int phase = x % 8 < 4 ? x % 8 : 8 - x % 8;
    if (y >= 25 + phase / 2 && y < 28 + phase / 2)
    {
        return SDL_MapRGBA(format, 20, 90, 170, 255);
    }
    if (y >= 29 + phase / 2)
    {
        return SDL_MapRGBA(format, 10, 50, 110, 255);
    }
    return SDL_MapRGBA(format, 0, 0, 0, 0);
}

void SetIcon(SDL_Window* window)
{
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, IconSize, IconSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr)
    {
        return;
    }
    for (int y = 0; y < IconSize; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < IconSize; ++x)
        {
            row[x] = IconPixel(icon->format, x, y);
        }
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

// SDL would fall back to its offscreen driver, which shows nothing and fails later in words about GLEW.
bool NoDisplay()
{
    return !IsSet(SDL_GetHint(SDL_HINT_VIDEODRIVER)) && !IsSet(std::getenv("DISPLAY")) &&
           !IsSet(std::getenv("WAYLAND_DISPLAY"));
}

// The window's size as the X server has it. Without a window manager a full-screen request changes
// SDL's idea of the size (and its drawable size) but not the X window's.
bool X11WindowSize(SDL_Window* window, int& width, int& height)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    {
        return false;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
    {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

XErrorHandler previousErrorHandler = nullptr;
bool errorHandlerInstalled = false;

// SDL wakes its own event wait by sending an event to the window over a second connection. When the window
// is destroyed before the server gets to that send (closing it on a busy machine), the server answers
// BadWindow, which Xlib's default handler turns into exit(1). That one error is dropped; the rest go on.
int DropLateWakeUp(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
    {
        return 0;
    }
    return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

// Before SDL's video starts: SDL keeps the handler it finds and puts it back when its video quits, before
// it closes the connection that sent the wake-up, whose late error is reported then.
void InstallErrorHandler()
{
    if (!errorHandlerInstalled)
    {
        previousErrorHandler = XSetErrorHandler(DropLateWakeUp);
        errorHandlerInstalled = true;
    }
}

// After the video subsystem has closed its connections (and reported what they still held).
void RemoveErrorHandler()
{
    if (errorHandlerInstalled)
    {
        XSetErrorHandler(previousErrorHandler);
        errorHandlerInstalled = false;
    }
}
} // namespace

// Any size change of this window makes the next size query ask again.
int Window::SizeWatch(void* self, SDL_Event* event)
{
    auto* owner = static_cast<Window*>(self);
    if (event->type == SDL_WINDOWEVENT && owner->window != nullptr &&
        event->window.windowID == SDL_GetWindowID(owner->window) &&
        (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         event->window.event == SDL_WINDOWEVENT_RESIZED))
    {
        owner->sizeKnown = false;
    }
    return 1;
}

Window::~Window()
{
    if (window != nullptr)
    {
        SDL_DelEventWatch(SizeWatch, this);
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (ownsVideo)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RemoveErrorHandler();
    }
}

bool Window::InitVideo(const std::string& className)
{
    if (ownsVideo)
    {
        return true;
    }
    if (NoDisplay())
    {
        lastError = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // The X11 class is read when the video driver starts, so it must be in place before.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", className.c_str(), 1);
    SDL_SetHint(SDL_HINT_APP_NAME, className.c_str());
    // Fatal signals belong to the crash handler, and closing the window is the program's decision.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    InstallErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        RemoveErrorHandler();
        lastError = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    ownsVideo = true;
    return true;
}

bool Window::Create(const std::string& title, const std::string& className, int clientWidth, int clientHeight)
{
    if (window != nullptr)
    {
        lastError = "the window already exists";
        return false;
    }
    if (!InitVideo(className))
    {
        return false;
    }
    const Uint32 flags = SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientWidth,
                              clientHeight, flags | SDL_WINDOW_OPENGL);
    if (window == nullptr)
    {
        // A driver without OpenGL still gets a window; the GL context then reports the failure.
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  clientWidth, clientHeight, flags);
    }
    if (window == nullptr)
    {
        lastError = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    SetIcon(window);
    SDL_StartTextInput();
    sizeKnown = false;
    SDL_AddEventWatch(SizeWatch, this);
    return true;
}

bool Window::DisplaySize(const std::string& className, int& width, int& height)
{
    if (!InitVideo(className))
    {
        return false;
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
    {
        lastError = std::string("SDL display: ") + SDL_GetError();
        return false;
    }
    width = bounds.w;
    height = bounds.h;
    return true;
}

void Window::Show()
{
    if (window != nullptr)
    {
        SDL_ShowWindow(window);
    }
}

void Window::Destroy(MessagePump& pump)
{
    if (window == nullptr)
    {
        return;
    }
    SDL_StopTextInput();
    SDL_DelEventWatch(SizeWatch, this);
    SDL_DestroyWindow(window);
    window = nullptr;
    fullscreen = false;
    pump.Post({MessageType::Destroy, 0, 0});
}

void Window::GetClientSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (window == nullptr)
    {
        return;
    }
    if (!sizeKnown)
    {
        SDL_GL_GetDrawableSize(window, &knownWidth, &knownHeight);
        X11WindowSize(window, knownWidth, knownHeight);
        sizeKnown = true;
    }
    width = knownWidth;
    height = knownHeight;
}

void Window::SetFullscreen(bool on)
{
    if (window == nullptr || on == fullscreen)
    {
        return;
    }
    if (on)
    {
        SDL_GetWindowPosition(window, &savedX, &savedY);
        SDL_GetWindowSize(window, &savedWidth, &savedHeight);
        sizeKnown = false;
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        {
            lastError = std::string("SDL full screen: ") + SDL_GetError();
            return;
        }
        fullscreen = true;
        return;
    }
    sizeKnown = false;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, savedWidth, savedHeight);
    SDL_SetWindowPosition(window, savedX, savedY);
    fullscreen = false;
}

bool Window::ShowAboutBox()
{
    // A close request that came first, even one already drained with the keys that asked for the box,
    // would only end the box at once: the window is closing.
    if (CloseSignalCame())
    {
        return true;
    }
    const SDL_MessageBoxButtonData button = {
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = window;
    data.title = "About vHarbor";
    data.message = "vHarbor, Version 1.0\nA tide of puzzles, in three states of matter.";
    data.numbuttons = 1;
    data.buttons = &button;
    int pressed = 0;
    const ModalCloseWatch closeWatch;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
    {
        if (CloseSignalCame())
        {
            return true; // ended by the close request
        }
        lastError = std::string("SDL about box: ") + SDL_GetError() +
                    " (the X server needs its core fonts: the xfonts-base package)";
        return false;
    }
    return true;
}
} // namespace Platform
