/*
 * Routes each platform message. Window messages (destroy, activation, paint and menu commands) are
 * handled first. Key, character, mouse-button and wheel messages are then fed to the GUI library
 * and the input system. Anything left goes to DefaultWindowProc, which acts only on Close. The
 * window and the pump are globals shared with the rest of the engine.
 */
#include "engine/core/WindowProc.h"
#include "engine/core/GameEngine.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Logging.h"
#include "platform/MessagePump.h"
#include "platform/Window.h"
#include <imgui.h>

namespace KestrelEngine
{
Platform::Window gameWindow;
Platform::MessagePump messagePump;

namespace
{
using Platform::Message;
using Platform::MessageType;

// The box is modal and takes the key-ups of the keys that opened it, so they are released here.
void ShowAboutBox()
{
    if (!gameWindow.ShowAboutBox())
    {
        LogError("The about box cannot be shown: " + gameWindow.LastError());
    }
    messagePump.PostReleaseAll();
}

// Returns true when the message was one of the window's own (handled before the GUI feed).
bool HandleWindowMessage(const Message& message, bool& handledCommand)
{
    GameEngine* engine = GameEngine::GetInstance();
    switch (message.type)
    {
    case MessageType::Destroy:
        messagePump.PostQuit(0);
        return true;
    case MessageType::Activate:
        // Only a wParam of 1 or 2 counts as active; any other value marks the window inactive.
        engine->windowActive = message.wParam == 1 || message.wParam == 2;
        if (!engine->windowActive && InputSystem::Exists())
        {
            // The key-ups went elsewhere (the translator has released the keys it knew).
            InputSystem::GetInstance()->anyKeyDown = false;
        }
        return true;
    case MessageType::Paint:
        return true;
    case MessageType::Command:
        if (message.wParam == Platform::CommandAbout)
        {
            ShowAboutBox();
        }
        else if (message.wParam == Platform::CommandExit)
        {
            gameWindow.Destroy(messagePump);
        }
        else
        {
            // WndProc passes an unknown command on to DefaultWindowProc.
            handledCommand = false;
        }
        return true;
    default:
        return false;
    }
}

bool FeedGui(const Message& message)
{
    ImGuiIO& io = ImGui::GetIO();
    InputSystem* input = InputSystem::GetInstance();
    const int64_t w = message.wParam;
    switch (message.type)
    {
    case MessageType::KeyDown:
    case MessageType::SysKeyDown:
        if (w >= 0 && w < 256)
        {
            // Keys outside 0 to 255 touch neither the GUI nor the game state.
            io.KeysDown[w] = true;
            // A key typed into the GUI does not count as "any key" for the game.
            const bool forTheGame = !ImguiManager::WantsKeyboard();
            input->anyKeyDown = input->anyKeyDown || forTheGame;
            // A key press is counted only when the game has the keyboard and lParam is 0.
            if (forTheGame && message.lParam == 0)
            {
                ++input->keyPresses;
            }
        }
        return true;
    case MessageType::KeyUp:
    case MessageType::SysKeyUp:
        if (w >= 0 && w < 256)
        {
            io.KeysDown[w] = false;
            input->anyKeyDown = false;
        }
        return true;
    case MessageType::Char:
        // Zero and anything past one UTF-16 unit are dropped; each unit goes to the GUI as it
        // arrives.
        if (w > 0 && w < 0x10000)
        {
            io.AddInputCharacterUTF16(static_cast<ImWchar16>(w));
        }
        return true;
    case MessageType::MouseDown:
    case MessageType::MouseDoubleClick:
        // Only buttons 0 to 4 are kept, matching the GUI's five mouse-button slots.
        if (w >= 0 && w < 5)
        {
            io.MouseDown[w] = true;
        }
        return true;
    case MessageType::MouseUp:
        if (w >= 0 && w < 5)
        {
            io.MouseDown[w] = false;
        }
        return true;
    case MessageType::MouseWheel:
    {
        // The raw amount comes in multiples of WheelDelta. Twice WheelDelta is 2 notches, added
        // both to the GUI and to the game's wheelDelta.
        float notches = static_cast<float>(w) / Platform::WheelDelta;
        io.MouseWheel += notches;
        input->wheelDelta += notches;
        return true;
    }
    case MessageType::MouseHWheel:
        // The horizontal wheel reaches only the GUI.
        io.MouseWheelH += static_cast<float>(w) / Platform::WheelDelta;
        return true;
    default:
        return false;
    }
}
} // namespace

int64_t DefaultWindowProc(const Message& message)
{
    if (message.type == MessageType::Close)
    {
        gameWindow.Destroy(messagePump);
    }
    return 0;
}

int64_t WndProc(const Message& message)
{
    bool handledCommand = true;
    // Window messages fall through as well. FeedGui returns false for their types, so they reach
    // DefaultWindowProc, which acts only on Close.
    HandleWindowMessage(message, handledCommand);
    if (!handledCommand)
    {
        return DefaultWindowProc(message);
    }
    // Before the GUI context exists, no input reaches the GUI or the InputSystem. Those messages
    // go to DefaultWindowProc, which ignores them.
    if (ImGui::GetCurrentContext() == nullptr || !FeedGui(message))
    {
        return DefaultWindowProc(message);
    }
    return 0;
}
} // namespace KestrelEngine
