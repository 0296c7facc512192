#pragma once
#include <cstdint>

namespace Platform
{
enum class MessageType
{
    Quit,             // wParam: exit code
    Close,            // the window's close button; default handling destroys the window
    Destroy,          // the window is gone; default handling posts Quit(0)
    Activate,         // wParam: 1 active, 0 inactive (focus lost or minimised)
    Paint,
    Command,          // wParam: command id (104 about box, 105 close the window)
    KeyDown,          // wParam: virtual-key code; lParam: 1 when auto-repeat
    KeyUp,            // wParam: virtual-key code
    SysKeyDown,       // as KeyDown, while Alt is held (or the key is Alt / F10)
    SysKeyUp,         // as KeyUp
    Char,             // wParam: one UTF-16 code unit of typed text
    MouseDown,        // wParam: button 0 left, 1 right, 2 middle, 3 first extra, 4 second extra
    MouseUp,          // wParam: button
    MouseDoubleClick, // wParam: button
    MouseWheel,       // wParam: signed delta, 120 per notch, up positive
    MouseHWheel,      // wParam: signed delta, 120 per notch, right positive
};

struct Message
{
    MessageType type = MessageType::Paint;
    int64_t wParam = 0;
    int64_t lParam = 0;
};

constexpr int WheelDelta = 120;
constexpr int CommandAbout = 104;
constexpr int CommandExit = 105;
} // namespace Platform
