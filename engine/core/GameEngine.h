#pragma once
#include "engine/core/Singleton.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Platform
{
class GlContext;
class Window;
} // namespace Platform

namespace KestrelEngine
{
class GameState;

// Window and frame-rate settings of "../Resources/Data/config.json".
struct EngineConfig
{
    int width = 1280;
    int height = 720;
    int maxFps = 60;
    bool fullscreen = false;
};

// A larger config.json is refused unread: nothing legitimate comes near it.
constexpr std::size_t kMaxConfigBytes = 64 * 1024;

// The menus are laid out for a client area of at least this size; a smaller configured window falls
// back to the default size.
constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 360;

// Frame rates the game runs at; one outside falls back to the default. Below 20 the fixed step outgrows
// the 0.05 s a frame may take and game time crawls.
constexpr int kMinMaxFps = 20;
constexpr int kMaxMaxFps = 1000;

// Parses config.json text. Bad or missing values fall back to the defaults above; warning receives one
// line naming what was wrong (empty when the file was sound).
EngineConfig ParseEngineConfig(const std::string& text, std::string& warning);

// The size a window that does not fit the display falls back to: the default size, or on a smaller
// display the largest 16:9 size it holds, never below the least the menus need.
void FallbackWindowSize(int displayWidth, int displayHeight, int& width, int& height);

// A configured size larger than the display falls back to FallbackWindowSize; warning then names
// config.json, otherwise it is left empty.
void FitWindowToDisplay(int& width, int& height, int displayWidth, int displayHeight, std::string& warning);

// The engine singleton: configuration, running and active flags, the frame clock and the frame.
class GameEngine : public Singleton<GameEngine>
{
public:
    using StateHook = std::function<GameState*()>;

    GameEngine();

    void LoadConfig();
    // Before the window is made: FitWindowToDisplay on the configured size, with its warning.
    void FitToDisplay(int displayWidth, int displayHeight);
    void ToggleFullscreen();
    // Starts the services once the window exists; returns 1. Clears running when graphics fail.
    int Init();
    // One pass of the main loop: runs a frame when at least one fixed step has passed.
    void RunFrame();
    // The last frame's picture drawn again into the back buffer, not shown (for reading it back).
    void RedrawFrame();

    // The first state, made by the game (the engine names no game class). Set before Init.
    static void SetFirstStateHook(StateHook hook);

    // Milliseconds until RunFrame will next run a frame (0 when one is due); negative while the window
    // is inactive, when nothing runs until a message comes.
    double MsUntilFrameDue() const;

    // Steps a single frame may run: the 0.05 s cap every time-based consumer uses, at least 1.
    int MaxStepsPerFrame() const;

    bool running = true;
    // Clock readings in milliseconds with their fraction (a 60 FPS frame is 16.67 ms, not 17).
    double startTime = 0.0;
    double lastFrameTime = 0.0;
    double accumulator = 0.0;
    int stepsDue = 0;
    double frameDelta = 0.0;
    double fixedStep = 1.0 / 60.0;
    int width = 0;
    int height = 0;
    int maxFps = 0;
    bool fullscreen = false;
    bool windowActive = true;
    // Frames that actually ran (passes that were not due do not count).
    uint64_t framesRun = 0;
    Platform::Window* window = nullptr;
    // The GL context made on the window by Init; owned by the entry point, released last.
    Platform::GlContext* context = nullptr;
    // Set when Init could not start graphics; the entry point exits with a failure status.
    bool graphicsFailed = false;

private:
    // The window's real client size (the configured size without a window).
    void ClientSize(int& clientWidth, int& clientHeight) const;
    void DrawFrame();
    // Everything of a frame's picture but the swap; again redraws the last GUI frame instead of ending one.
    void DrawPicture(bool again);
    void UpdateFrame();
};

// frameDelta clamped to the 0.05 s that every time-based operation uses.
float ClampedFrameDelta();
} // namespace KestrelEngine
