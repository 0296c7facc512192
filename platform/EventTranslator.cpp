/*
 * Converts SDL events into the program's Windows-style messages, keeping the shared key-state
 * table and the cursor position in step as it goes. TranslateEvent sends each event, by type, to a
 * helper for keys, text, mouse buttons, wheel or window changes, and each helper appends zero or
 * more messages to the caller's vector. Keys are first mapped to virtual-key codes by
 * VirtualKeyFromSdl. Left and right modifiers also drive a generic Shift, Control or Alt entry.
 * The only state kept here is the focus flag, which ResetTranslatorState clears, while
 * ReleaseAllKeys makes up releases for everything the table still holds down.
 */
#include "platform/EventTranslator.h"
#include "platform/Cursor.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include <SDL2/SDL_events.h>
#include <cmath>
#include <cstring>

namespace Platform
{
namespace
{
// Whether the window has input focus, as the window events told us; a restore only reactivates a
// window that still has it.
bool hasFocus = false;

struct KeyPair
{
    int sdl;
    int vk;
};

// Keys without a printable character, matched by keycode.
constexpr KeyPair namedKeys[] = {
    {SDLK_BACKSPACE, Vk::Back},
    {SDLK_TAB, Vk::Tab},
    {SDLK_RETURN, Vk::Return},
    {SDLK_KP_ENTER, Vk::Return},
    {SDLK_RETURN2, Vk::Return},
    {SDLK_ESCAPE, Vk::Escape},
    {SDLK_SPACE, Vk::Space},
    {SDLK_PAGEUP, Vk::Prior},
    {SDLK_PAGEDOWN, Vk::Next},
    {SDLK_END, Vk::End},
    {SDLK_HOME, Vk::Home},
    {SDLK_LEFT, Vk::Left},
    {SDLK_UP, Vk::Up},
    {SDLK_RIGHT, Vk::Right},
    {SDLK_DOWN, Vk::Down},
    {SDLK_INSERT, Vk::Insert},
    {SDLK_DELETE, Vk::Delete},
    {SDLK_PAUSE, Vk::Pause},
    {SDLK_CAPSLOCK, Vk::Capital},
    {SDLK_LSHIFT, Vk::LShift},
    {SDLK_RSHIFT, Vk::RShift},
    {SDLK_LCTRL, Vk::LControl},
    {SDLK_RCTRL, Vk::RControl},
    {SDLK_LALT, Vk::LMenu},
    {SDLK_RALT, Vk::RMenu},
    {SDLK_SLASH, Vk::Oem2},
    {SDLK_QUESTION, Vk::Oem2},
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
    {SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},
    {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK, 0x91},
    {SDLK_PRINTSCREEN, 0x2C},
    {SDLK_APPLICATION, 0x5D},
    {SDLK_LGUI, Vk::LWin},
    {SDLK_RGUI, Vk::RWin},
};

// Maps a sided modifier to its side-free code and every other key to itself, so callers tell a
// sided modifier from any other key by the result differing from the input.
int GenericOf(int vk)
{
    switch (vk)
    {
    case Vk::LShift:
    case Vk::RShift:
        return Vk::Shift;
    case Vk::LControl:
    case Vk::RControl:
        return Vk::Control;
    case Vk::LMenu:
    case Vk::RMenu:
        return Vk::Menu;
    default:
        return vk;
    }
}

// The other side of a sided modifier (0 for other keys), so the generic key stays down while either is.
int OtherSideOf(int vk)
{
    switch (vk)
    {
    case Vk::LShift:
        return Vk::RShift;
    case Vk::RShift:
        return Vk::LShift;
    case Vk::LControl:
        return Vk::RControl;
    case Vk::RControl:
        return Vk::LControl;
    case Vk::LMenu:
        return Vk::RMenu;
    case Vk::RMenu:
        return Vk::LMenu;
    default:
        return 0;
    }
}

// Sets the key itself, then, for sided modifiers, the generic entry, which goes up only when the
// other side is also up. Example: LShift down, RShift down, LShift up leaves Shift down because
// RShift still is.
void RecordKey(int vk, bool down)
{
    SetKeyDown(vk, down);
    const int generic = GenericOf(vk);
    if (generic != vk)
    {
        SetKeyDown(generic, down || IsKeyDown(OtherSideOf(vk)));
    }
}

// Keys with no virtual code (0) are dropped before the table is touched. The message always
// carries the generic code, so both Shift keys arrive as Shift while the table still records the
// side.
void TranslateKey(const SDL_KeyboardEvent& key, std::vector<Message>& out)
{
    const bool down = key.type == SDL_KEYDOWN;
    const int vk = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    if (vk == 0)
    {
        return;
    }
    RecordKey(vk, down);
    const int generic = GenericOf(vk);
    // Windows reports keys typed with Alt, and Alt and F10 themselves, as system keys.
    const bool system = (key.keysym.mod & KMOD_ALT) != 0 || generic == Vk::Menu || vk == Vk::F10;
    Message message;
    if (down)
    {
        message.type = system ? MessageType::SysKeyDown : MessageType::KeyDown;
        // Key-up messages keep the default lParam of 0; only a repeated key-down sets 1, which
        // TranslateAccelerator checks to ignore held keys.
        message.lParam = key.repeat ? 1 : 0;
    }
    else
    {
        message.type = system ? MessageType::SysKeyUp : MessageType::KeyUp;
    }
    message.wParam = generic;
    out.push_back(message);
}

// Decodes one UTF-8 sequence starting at text[i]; advances i. Malformed input gives U+FFFD.
uint32_t DecodeUtf8(const unsigned char* text, size_t length, size_t& i)
{
    const unsigned char lead = text[i++];
    int extra = 0;
    uint32_t code = 0;
    uint32_t minimum = 0;
    if (lead < 0x80)
    {
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1, code = lead & 0x1F, minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2, code = lead & 0x0F, minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3, code = lead & 0x07, minimum = 0x10000;
    }
    else
    {
        return 0xFFFD;
    }
    // A missing or non-continuation byte ends the sequence as U+FFFD without consuming that byte,
    // so it is read again as the next lead byte.
    for (int k = 0; k < extra; ++k)
    {
        if (i >= length || (text[i] & 0xC0) != 0x80)
        {
            return 0xFFFD;
        }
        // Each continuation byte adds six bits. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        code = (code << 6) | (text[i++] & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum of 0x80), values past
    // the Unicode range, and surrogate code points.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    {
        return 0xFFFD;
    }
    return code;
}

void TranslateText(const SDL_TextInputEvent& text, std::vector<Message>& out)
{
    // Left Alt turns typing into system characters (the accelerators read the key instead); Right Alt
    // stays usable as AltGr.
    if (IsKeyDown(Vk::LMenu))
    {
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.text);
    // The length is bounded by the fixed array size, so a text buffer without a terminator is not
    // read past its end.
    const size_t length = strnlen(text.text, sizeof(text.text));
    size_t i = 0;
    while (i < length)
    {
        const uint32_t code = DecodeUtf8(bytes, length, i);
        // Each Char holds one UTF-16 unit: a code point below 0x10000 goes as one message, any
        // other as a surrogate pair.
        if (code < 0x10000)
        {
            out.push_back({MessageType::Char, static_cast<int64_t>(code), 0});
        }
        else
        {
            // Example: U+1F600 gives v = 0xF600, so 0xD800 + 0x3D = 0xD83D, then 0xDC00 + 0x200 =
            // 0xDE00.
            const uint32_t v = code - 0x10000;
            out.push_back({MessageType::Char, static_cast<int64_t>(0xD800 + (v >> 10)), 0});
            out.push_back({MessageType::Char, static_cast<int64_t>(0xDC00 + (v & 0x3FF)), 0});
        }
    }
}

// SDL button number to (button index, virtual key); index -1 for buttons we do not report.
void ButtonIndex(uint8_t sdlButton, int& index, int& vk)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        index = 0, vk = Vk::LButton;
        break;
    case SDL_BUTTON_RIGHT:
        index = 1, vk = Vk::RButton;
        break;
    case SDL_BUTTON_MIDDLE:
        index = 2, vk = Vk::MButton;
        break;
    case SDL_BUTTON_X1:
        index = 3, vk = Vk::XButton1;
        break;
    case SDL_BUTTON_X2:
        index = 4, vk = Vk::XButton2;
        break;
    default:
        index = -1, vk = 0;
        break;
    }
}

// The cursor position is recorded before the button check, so even an unreported button moves it.
// The table keeps the button's virtual key, while the message carries its 0-4 index.
void TranslateButton(const SDL_MouseButtonEvent& button, std::vector<Message>& out)
{
    int index = 0;
    int vk = 0;
    ButtonIndex(button.button, index, vk);
    SetCursorClientPos(button.x, button.y);
    if (index < 0)
    {
        return;
    }
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    SetKeyDown(vk, down);
    Message message;
    message.wParam = index;
    if (!down)
    {
        message.type = MessageType::MouseUp;
    }
    else
    {
        // Windows reports every second click of a quick series as a double click.
        message.type = (button.clicks >= 2 && button.clicks % 2 == 0) ? MessageType::MouseDoubleClick
                                                                      : MessageType::MouseDown;
    }
    out.push_back(message);
}

// Uses the fractional amount when SDL gives one and falls back to whole notches otherwise.
// Example: preciseY 0.5 gives lround(0.5 * 120) = 60, and a flipped direction makes it -60.
int64_t WheelUnits(float precise, Sint32 whole, bool flipped)
{
    const float notches = precise != 0.0f ? precise : static_cast<float>(whole);
    const auto units = static_cast<int64_t>(std::lround(notches * WheelDelta));
    return flipped ? -units : units;
}

void TranslateWheel(const SDL_MouseWheelEvent& wheel, std::vector<Message>& out)
{
    // Both axes share one direction flag, and an axis that rounds to zero sends nothing, so one
    // event can yield zero, one or two messages.
    const bool flipped = wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
    const int64_t vertical = WheelUnits(wheel.preciseY, wheel.y, flipped);
    const int64_t horizontal = WheelUnits(wheel.preciseX, wheel.x, flipped);
    if (vertical != 0)
    {
        out.push_back({MessageType::MouseWheel, vertical, 0});
    }
    if (horizontal != 0)
    {
        out.push_back({MessageType::MouseHWheel, horizontal, 0});
    }
}

// The focus flag set here decides whether a later restore or show sends Activate 1.
void TranslateWindowEvent(const SDL_WindowEvent& window, std::vector<Message>& out)
{
    switch (window.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back({MessageType::Close, 0, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        hasFocus = true;
        out.push_back({MessageType::Activate, 1, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        hasFocus = false;
        // The key-ups of keys held now go to whoever took the focus.
        ReleaseAllKeys(out);
        // The made-up releases are queued ahead of the deactivation.
        out.push_back({MessageType::Activate, 0, 0});
        break;
    // Minimising deactivates but leaves the focus flag alone, so a later restore reactivates only
    // if focus was not lost in between.
    case SDL_WINDOWEVENT_MINIMIZED:
        out.push_back({MessageType::Activate, 0, 0});
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (hasFocus)
        {
            out.push_back({MessageType::Activate, 1, 0});
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        out.push_back({MessageType::Paint, 0, 0});
        break;
    default:
        break;
    }
}
} // namespace

int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode)
{
    // Letters and digits follow the keyboard layout, as the key's character says.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
    {
        return 'A' + (sdlKeycode - SDLK_a);
    }
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
    {
        return '0' + (sdlKeycode - SDLK_0);
    }
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
    {
        return Vk::F1 + (sdlKeycode - SDLK_F1);
    }
    // The keypad digits 1-9 are matched as one keycode range; keypad 0 lies outside it and is
    // matched on its own below.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
    {
        return 0x61 + (sdlKeycode - SDLK_KP_1);
    }
    if (sdlKeycode == SDLK_KP_0)
    {
        return 0x60;
    }
    // A linear scan; several SDL keys share one virtual key (three for Return, two for Oem2), so
    // this table cannot be reversed.
    for (const KeyPair& pair : namedKeys)
    {
        if (pair.sdl == sdlKeycode)
        {
            return pair.vk;
        }
    }
    // A layout whose key gives another character still has the letter row by position.
    if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z && sdlKeycode >= 0x80)
    {
        // Example: the A key's scancode with a keycode of 0x80 or more still reports 'A'.
        return 'A' + (sdlScancode - SDL_SCANCODE_A);
    }
    return 0;
}

// Motion only moves the cursor and sends nothing; unlisted event types are ignored.
void TranslateEvent(const SDL_Event& event, std::vector<Message>& out)
{
    switch (event.type)
    {
    case SDL_QUIT:
        out.push_back({MessageType::Close, 0, 0});
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        TranslateText(event.text, out);
        break;
    case SDL_MOUSEMOTION:
        SetCursorClientPos(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button, out);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(event.wheel, out);
        break;
    default:
        break;
    }
}

// Only reads the event: neither the key table nor the cursor changes. down is cleared first so it
// is set for every event, and an unreported mouse button returns 0.
int KeyOfEvent(const SDL_Event& event, bool& down)
{
    down = false;
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        down = event.type == SDL_KEYDOWN;
        return VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        int index = 0;
        int vk = 0;
        ButtonIndex(event.button.button, index, vk);
        down = event.type == SDL_MOUSEBUTTONDOWN;
        return vk;
    }
    default:
        return 0;
    }
}

// Buttons are released first and cleared at once, so the key scan below does not see their virtual
// keys again.
void ReleaseAllKeys(std::vector<Message>& out)
{
    constexpr int buttons[] = {Vk::LButton, Vk::RButton, Vk::MButton, Vk::XButton1, Vk::XButton2};
    for (int index = 0; index < 5; ++index)
    {
        if (IsKeyDown(buttons[index]))
        {
            out.push_back({MessageType::MouseUp, index, 0});
            SetKeyDown(buttons[index], false);
        }
    }
    // Marks generic codes already sent so one KeyUp covers a modifier: with LShift and RShift both
    // down, the scan emits a single KeyUp of Shift, and the Shift entry itself is skipped as
    // already sent.
    bool sent[256] = {};
    for (int vk = 0; vk < 256; ++vk)
    {
        const int generic = GenericOf(vk);
        if (IsKeyDown(vk) && !sent[generic])
        {
            sent[generic] = true;
            out.push_back({MessageType::KeyUp, generic, 0});
        }
    }
    // Clearing the whole table also drops every entry whose release was folded into a generic
    // key-up.
    ClearKeyStates();
}

bool AnyMouseButtonDown()
{
    return IsKeyDown(Vk::LButton) || IsKeyDown(Vk::RButton) || IsKeyDown(Vk::MButton) ||
           IsKeyDown(Vk::XButton1) || IsKeyDown(Vk::XButton2);
}

bool TranslateAccelerator(const Message& message, Message& command)
{
    // Alt with the "/?" key, shifted ("?") or not ("/"); a held key does not reopen the box.
    if (message.type != MessageType::SysKeyDown || message.wParam != Vk::Oem2 || message.lParam != 0)
    {
        return false;
    }
    command = {MessageType::Command, CommandAbout, 0};
    return true;
}

// Only the focus flag is reset; the key table and cursor are kept in their own modules.
void ResetTranslatorState()
{
    hasFocus = false;
}
} // namespace Platform
