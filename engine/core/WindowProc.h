#pragma once
#include "platform/Message.h"
#include <cstdint>

namespace Platform
{
class MessagePump;
class Window;
} // namespace Platform

namespace KestrelEngine
{
// The one game window and its message queue.
extern Platform::Window gameWindow;
extern Platform::MessagePump messagePump;

// Handles one message: activation, commands, closing; feeds keys, characters, mouse buttons and the
// wheel to the GUI library and the input system once the GUI context exists.
int64_t WndProc(const Platform::Message& message);

// What the window does with a message nobody handled (the close button destroys the window; a destroyed
// window ends the loop).
int64_t DefaultWindowProc(const Platform::Message& message);
} // namespace KestrelEngine
