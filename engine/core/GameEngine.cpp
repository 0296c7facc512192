#include "engine/core/GameEngine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/DebugManager.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameState.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Logging.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/GraphicsEngine.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/GlContext.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <rapidjson/document.h>
#include <utility>

namespace KestrelEngine
{
namespace
{
GameEngine::StateHook& FirstStateHook()
{
    static GameEngine::StateHook hook;
    return hook;
}

constexpr double MaxFrameStep = 0.05;

// Step 9 of the frame: the cursor quad follows the mouse.
void PlaceCursor(InputSystem& input)
{
    GameObject* cursor = input.cursorObject;
    if (cursor == nullptr)
    {
        return;
    }
    // The quad's top-left corner at the mouse point.
    const Vec3 m = input.GetMousePosition();
    Transform* transform = cursor->GetComponent<Transform>();
    transform->position = Vec3(m.x + 0.5f * transform->scale.x, m.y - 0.5f * transform->scale.y, -1.2f);
    // Drawn this frame at this place, not a frame late.
    cursor->RefreshTransform();
}

void AddProblem(const char* key, std::string& problems)
{
    problems += std::string(problems.empty() ? "" : ", ") + "\"" + key + "\"";
}

// Reads a positive integer member; anything else keeps the default and names the key in problems.
void ReadPositive(const rapidjson::Value& window, const char* key, int& target, std::string& problems)
{
    auto member = window.FindMember(key);
    if (member != window.MemberEnd() && member->value.IsInt() && member->value.GetInt() > 0)
    {
        target = member->value.GetInt();
        return;
    }
    AddProblem(key, problems);
}

// One line for the whole file: the first reason names it, later ones follow after a semicolon.
void AddWarning(std::string& warning, const std::string& reason)
{
    warning += (warning.empty() ? "config.json: " : "; ") + reason;
}

// An integer frame rate outside the usable range keeps the default, and the reason names the value;
// anything but an integer is a problem like any other key.
void ReadFrameRate(const rapidjson::Value& window, int& maxFps, std::string& problems, std::string& reason)
{
    auto member = window.FindMember("MAX FPS");
    if (member == window.MemberEnd() || !member->value.IsInt64())
    {
        AddProblem("MAX FPS", problems);
        return;
    }
    const long long value = member->value.GetInt64();
    if (value >= kMinMaxFps && value <= kMaxMaxFps)
    {
        maxFps = static_cast<int>(value);
        return;
    }
    reason = "\"MAX FPS\" " + std::to_string(value) + " is outside " + std::to_string(kMinMaxFps) + " to " +
             std::to_string(kMaxMaxFps) + "; using " + std::to_string(EngineConfig().maxFps);
}

std::string SizeText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// A window too small for the menus takes the default size; warning gains the reason.
void KeepUsableSize(EngineConfig& config, std::string& warning)
{
    if (config.width >= kMinWindowWidth && config.height >= kMinWindowHeight)
    {
        return;
    }
    const EngineConfig defaults;
    AddWarning(warning, "window " + SizeText(config.width, config.height) + " is smaller than the " +
                            SizeText(kMinWindowWidth, kMinWindowHeight) + " the menus need; using " +
                            SizeText(defaults.width, defaults.height));
    config.width = defaults.width;
    config.height = defaults.height;
}
} // namespace

EngineConfig ParseEngineConfig(const std::string& text, std::string& warning)
{
    EngineConfig config;
    warning.clear();
    // Iterative: deep nesting costs heap, not stack.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsArray() || document.Empty() || !document[0].IsObject() ||
        !document[0].HasMember("Window") || !document[0]["Window"].IsObject())
    {
        warning = "config.json is not [ { \"Window\": { ... } } ]; using 1280 x 720 at 60 FPS";
        return config;
    }
    const rapidjson::Value& window = document[0]["Window"];
    std::string problems;
    ReadPositive(window, "Width", config.width, problems);
    ReadPositive(window, "Height", config.height, problems);
    std::string rateReason;
    ReadFrameRate(window, config.maxFps, problems, rateReason);
    auto fullscreen = window.FindMember("Fullscreen");
    config.fullscreen = fullscreen != window.MemberEnd() && fullscreen->value.IsTrue();
    if (!problems.empty())
    {
        AddWarning(warning, "missing or not a positive integer: " + problems + "; using the default");
    }
    if (!rateReason.empty())
    {
        AddWarning(warning, rateReason);
    }
    KeepUsableSize(config, warning);
    return config;
}

void FallbackWindowSize(int displayWidth, int displayHeight, int& width, int& height)
{
    const EngineConfig defaults;
    if (defaults.width <= displayWidth && defaults.height <= displayHeight)
    {
        width = defaults.width;
        height = defaults.height;
        return;
    }
    // Whole blocks of 16 x 9 pixels keep the ratio exact; the menus need at least 40 of them.
    const int blocks = std::max(kMinWindowWidth / 16, std::min(displayWidth / 16, displayHeight / 9));
    width = 16 * blocks;
    height = 9 * blocks;
}

void FitWindowToDisplay(int& width, int& height, int displayWidth, int displayHeight, std::string& warning)
{
    warning.clear();
    if (width <= displayWidth && height <= displayHeight)
    {
        return;
    }
    int fallbackWidth = 0;
    int fallbackHeight = 0;
    FallbackWindowSize(displayWidth, displayHeight, fallbackWidth, fallbackHeight);
    warning = "config.json: window " + SizeText(width, height) + " does not fit the " +
              SizeText(displayWidth, displayHeight) + " display; using " +
              SizeText(fallbackWidth, fallbackHeight);
    width = fallbackWidth;
    height = fallbackHeight;
}

float ClampedFrameDelta()
{
    return std::min(0.05f, static_cast<float>(GameEngine::GetInstance()->frameDelta));
}

GameEngine::GameEngine() : startTime(Platform::NowMsPrecise())
{
    Platform::SeedRandom(static_cast<unsigned>(std::time(nullptr)));
    LoadConfig();
    LoadEngineDataPaths();
}

void GameEngine::SetFirstStateHook(StateHook hook)
{
    FirstStateHook() = std::move(hook);
}

void GameEngine::LoadConfig()
{
    // A file past the limit, however it got there (grown while read, or a /proc file that says it is
    // empty), is refused whole: what an open DataFile gives is the whole file.
    DataFile file("../Resources/Data/config.json", kMaxConfigBytes);
    std::string text(kMaxConfigBytes, '\0');
    file.Stream().read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.Stream().gcount()));
    std::string warning;
    EngineConfig config;
    if (file.IsOpen())
    {
        config = ParseEngineConfig(text, warning);
    }
    else if (!file.Refused()) // a refused file has had its line
    {
        warning = "config.json: " + file.Why() + "; using 1280 x 720 at 60 FPS";
    }
    if (!warning.empty())
    {
        // The loggers do not exist yet.
        std::fprintf(stderr, "Tidewell: %s\n", warning.c_str());
    }
    width = config.width;
    height = config.height;
    maxFps = config.maxFps;
    fullscreen = config.fullscreen;
    fixedStep = 1.0 / maxFps;
}

void GameEngine::FitToDisplay(int displayWidth, int displayHeight)
{
    std::string warning;
    FitWindowToDisplay(width, height, displayWidth, displayHeight, warning);
    if (!warning.empty())
    {
        // Still before the loggers, as in LoadConfig.
        std::fprintf(stderr, "Tidewell: %s\n", warning.c_str());
    }
}

void GameEngine::ToggleFullscreen()
{
    if (window != nullptr)
    {
        window->SetFullscreen(!fullscreen);
    }
    fullscreen = !fullscreen;
}

int GameEngine::MaxStepsPerFrame() const
{
    return std::max(1, static_cast<int>(std::floor(MaxFrameStep / fixedStep + 1e-9)));
}

int GameEngine::Init()
{
    if (fullscreen)
    {
        fullscreen = false;
        ToggleFullscreen();
    }
    Platform::ShowSystemCursor(false);
    InitLogging();
    ImguiManager* gui = ImguiManager::GetInstance();
    gui->CreateGuiContext();
    DebugManager::GetInstance();
    EntityManager::GetInstance();
    Factory::GetInstance();
    AudioEngine::GetInstance();
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    if (window == nullptr || context == nullptr || !graphics->Init(*window, *context))
    {
        std::string reason = context != nullptr ? context->LastError() : std::string("no window");
        LogError("Cannot start OpenGL (" + reason + "); is a display available?");
        running = false;
        graphicsFailed = true;
        return 1;
    }
    gui->InitRenderer();
    lastFrameTime = Platform::SignedMs(Platform::NowMsPrecise() - startTime);
    LoadGameDataPaths();
    GameState* first = FirstStateHook() ? FirstStateHook()() : nullptr;
    GameStateManager* states = GameStateManager::GetInstance();
    states->currentState = first;
    if (first != nullptr)
    {
        first->Load();
        first->loaded = true;
        first->Init();
    }
    return 1;
}

void GameEngine::RunFrame()
{
    // Pausing walks every sound: only when focus has come or gone.
    AudioEngine* audio = AudioEngine::GetInstance();
    if (audio->IsPaused() == windowActive)
    {
        audio->SetPaused(!windowActive);
    }
    if (!windowActive)
    {
        return;
    }
    stepsDue = 0;
    frameDelta = Platform::SignedMs(Platform::NowMsPrecise() - startTime - lastFrameTime) * 0.001;
    accumulator += frameDelta;
    while (accumulator >= fixedStep)
    {
        accumulator -= fixedStep;
        ++stepsDue;
    }
    if (frameDelta < fixedStep)
    {
        return;
    }
    // After a long pause or load the frame still runs at most the steps of the 0.05 s cap.
    stepsDue = std::min(stepsDue, MaxStepsPerFrame());
    lastFrameTime = Platform::SignedMs(Platform::NowMsPrecise() - startTime);
    ++framesRun;
    UpdateFrame();
    DrawFrame();
}

double GameEngine::MsUntilFrameDue() const
{
    if (!windowActive)
    {
        return -1.0;
    }
    const double sinceLastFrame = Platform::SignedMs(Platform::NowMsPrecise() - startTime - lastFrameTime);
    return std::max(0.0, fixedStep * 1000.0 - sinceLastFrame);
}

void GameEngine::ClientSize(int& clientWidth, int& clientHeight) const
{
    clientWidth = width;
    clientHeight = height;
    if (window != nullptr)
    {
        window->GetClientSize(clientWidth, clientHeight);
    }
}

void GameEngine::UpdateFrame()
{
    GameStateManager* states = GameStateManager::GetInstance();
    Camera::GetInstance()->Update();
    FadeSystem::GetInstance()->Step();
    InputSystem* input = InputSystem::GetInstance();
    Platform::GetCursorClientPos(input->cursorPoint.x, input->cursorPoint.y);
    PlaceCursor(*input);
    // The GUI works in client pixels, like the mouse it is fed (full screen changes the client size).
    int clientWidth = 0;
    int clientHeight = 0;
    ClientSize(clientWidth, clientHeight);
    ImguiManager::GetInstance()->BeginGuiFrame(ClampedFrameDelta(), clientWidth, clientHeight,
                                               input->cursorPoint.x, input->cursorPoint.y);
    EntityManager* entities = EntityManager::GetInstance();
    for (int step = 0; step < stepsDue; ++step)
    {
        if (states->currentState != nullptr)
        {
            states->currentState->FixedUpdate();
        }
        entities->FixedUpdate();
    }
    if (states->currentState != nullptr)
    {
        states->currentState->Update();
    }
    entities->Update();
    if (states->currentState != nullptr)
    {
        states->currentState->LateUpdate();
    }
    if (states->currentState != nullptr)
    {
        states->currentState->CreateEditor();
    }
}

void GameEngine::DrawFrame()
{
    DrawPicture(false);
    GraphicsEngine::GetInstance()->SwapBuffers();
}

void GameEngine::RedrawFrame()
{
    DrawPicture(true);
    GraphicsEngine::GetInstance()->FinishUnshownFrame();
}

void GameEngine::DrawPicture(bool again)
{
    // The view from where this frame's updates left the camera: a camera moved during the frame (a
    // follow step after a vent, a respawn) must not show last frame's place over tiles laid out around
    // the player's new one.
    Camera::GetInstance()->Update();
    GameStateManager* states = GameStateManager::GetInstance();
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    int clientWidth = 0;
    int clientHeight = 0;
    ClientSize(clientWidth, clientHeight);
    graphics->BeginFrameDraw(clientWidth, clientHeight);
    if (states->currentState != nullptr)
    {
        states->currentState->Draw();
    }
    EntityManager::GetInstance()->Draw();
    if (states->currentState != nullptr)
    {
        states->currentState->DrawUI();
    }
    // The GUI renders before the cursor, so the game cursor stays on top of the panels.
    if (again)
    {
        ImguiManager::GetInstance()->RedrawGui();
    }
    else
    {
        ImguiManager::GetInstance()->RenderGuiFrame();
    }
    graphics->ResetDrawState();
    GameObject* cursor = InputSystem::GetInstance()->cursorObject;
    if (cursor != nullptr && cursor->active)
    {
        cursor->Draw();
    }
}
} // namespace KestrelEngine
