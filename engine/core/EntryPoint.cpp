#include "engine/core/EntryPoint.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameState.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WindowProc.h"
#include "platform/EventTranslator.h"
#include "platform/GlContext.h"
#include "platform/MessagePump.h"
#include "platform/Window.h"
#include <cstdio>
#include <filesystem>
#include <string>

namespace KestrelEngine
{
namespace
{
constexpr int TitleStringId = 103;
constexpr int ClassStringId = 109;

std::string LoadResourceString(int id)
{
    switch (id)
    {
    case TitleStringId:
        return "Tidewell";
    case ClassStringId:
        return "VHARBOR";
    default:
        return "";
    }
}

Platform::GlContext glContext;

// Drains the queue; the quit message clears running but the rest of its batch is still handled.
void DrainMessages(GameEngine* engine, int& exitCode)
{
    Platform::Message message;
    while (messagePump.Peek(message))
    {
        if (message.type == Platform::MessageType::Quit)
        {
            engine->running = false;
            exitCode = static_cast<int>(message.wParam);
        }
        Platform::Message command;
        if (Platform::TranslateAccelerator(message, command))
        {
            WndProc(command);
        }
        else
        {
            WndProc(message);
        }
    }
}

// One engine frame per pass; between passes the loop sleeps until the next frame is due or a message
// comes, instead of spinning. Returns the exit code the quit message carried.
int RunLoop(GameEngine* engine)
{
    int exitCode = 0;
    while (GameEngine::GetInstance()->running)
    {
        DrainMessages(engine, exitCode);
        const uint64_t framesBefore = engine->framesRun;
        engine->RunFrame();
        if (engine->framesRun != framesBefore)
        {
            messagePump.FrameRan();
        }
        if (engine->running)
        {
            messagePump.WaitForMessage(engine->MsUntilFrameDue());
        }
    }
    return exitCode;
}

// The GUI and every singleton go while the GL context is still current; the context and window last.
void Shutdown()
{
    if (ImguiManager::Exists())
    {
        ImguiManager::GetInstance()->Shutdown();
    }
    DestroySingletons();
    glContext.Release();
    if (gameWindow.IsOpen())
    {
        gameWindow.Destroy(messagePump);
    }
}
} // namespace

void DestroySingletons()
{
    // Oldest first until none is left: a destructor may still reach an accessor and append to the registry.
    while (!singletonRegistry.empty())
    {
        SingletonMem* entry = singletonRegistry.front();
        if (auto* state = dynamic_cast<GameState*>(entry))
        {
            state->Unload();
        }
        Unregister(entry);
        entry->Destroy();
    }
}

int RunEngine()
{
    // Started from another folder the game would find nothing and show a black window forever.
    if (!EngineDataPathsReadable())
    {
        std::error_code error;
        const std::string here = std::filesystem::current_path(error).string();
        std::fprintf(
            stderr,
            "Tidewell: cannot find %s relative to %s; start it from build/bin or with tools/play.sh\n",
            kEngineDataPathFile, here.c_str());
        return 1;
    }
    GameEngine* engine = GameEngine::GetInstance();
    int displayWidth = 0;
    int displayHeight = 0;
    if (gameWindow.DisplaySize(LoadResourceString(ClassStringId), displayWidth, displayHeight))
    {
        engine->FitToDisplay(displayWidth, displayHeight);
    }
    // Pixel units depend on the configured size, before any Transform exists.
    InitTransformStatics();
    if (!gameWindow.Create(LoadResourceString(TitleStringId), LoadResourceString(ClassStringId),
                           engine->width, engine->height))
    {
        std::fprintf(stderr, "Tidewell: cannot create the game window: %s\n", gameWindow.LastError().c_str());
        Shutdown();
        return 1;
    }
    gameWindow.Show();
    engine->window = &gameWindow;
    engine->context = &glContext;
    engine->Init();
    if (engine->graphicsFailed)
    {
        std::fprintf(stderr, "Tidewell: cannot start OpenGL on this display: %s\n",
                     glContext.LastError().c_str());
        Shutdown();
        return 1;
    }
    const int exitCode = RunLoop(engine);
    Shutdown();
    return exitCode;
}
} // namespace KestrelEngine
