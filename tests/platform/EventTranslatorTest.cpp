/*
 * Tests the translation of SDL events into Windows-style messages. SDL_Event values are built by
 * hand and passed through TranslateEvent, which appends zero or more messages and updates the
 * shared key table read by IsKeyDown and AnyMouseButtonDown, along with the cursor position.
 * Translator state lasts across calls, so SetUp clears the key table, the translator state and the
 * cursor before each test. Within a test, the order of events matters: for held modifiers, focus,
 * double clicks and Alt with typed text. Results are compared field by field as type, wParam and
 * lParam.
 */
#include "platform/EventTranslator.h"
#include "platform/Cursor.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include <SDL2/SDL_events.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
// Sets both the event's type and key.type, with state derived from the type. A nonzero repeat
// marks an auto-repeat of a held key.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Text(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // event{} zeroes the buffer and at most size − 1 bytes are copied, so the text always ends in
    // a zero byte.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks = 1, int x = 0, int y = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The integer fields hold the truncated value and the precise fields the exact one. For 0.25 the
// integer y is 0, so only the precise value can give the "fraction" case's 30.
SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = static_cast<Sint32>(x);
    event.wheel.y = static_cast<Sint32>(y);
    event.wheel.preciseX = x;
    event.wheel.preciseY = y;
    event.wheel.direction = direction;
    return event;
}

SDL_Event WindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// Each event's messages are appended in order to one vector, so a sequence reads as the stream a
// program would see.
std::vector<Message> Translate(const std::vector<SDL_Event>& events)
{
    std::vector<Message> out;
    for (const SDL_Event& event : events)
    {
        TranslateEvent(event, out);
    }
    return out;
}

// Prints each message as type:wParam:lParam with the enum's integer value, for failure output.
std::string Describe(const std::vector<Message>& messages)
{
    std::string text;
    for (const Message& m : messages)
    {
        text += std::to_string(static_cast<int>(m.type)) + ":" + std::to_string(m.wParam) + ":" +
                std::to_string(m.lParam) + " ";
    }
    return text;
}

void ExpectMessages(const std::vector<Message>& actual, const std::vector<Message>& expected)
{
    // A fatal assertion here returns only from this helper. On a size mismatch the index loop is
    // skipped, but the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << Describe(actual);
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_EQ(actual[i].type, expected[i].type) << "message " << i << ": " << Describe(actual);
        EXPECT_EQ(actual[i].wParam, expected[i].wParam) << "message " << i << ": " << Describe(actual);
        EXPECT_EQ(actual[i].lParam, expected[i].lParam) << "message " << i << ": " << Describe(actual);
    }
}

class EventTranslatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearKeyStates();
        ResetTranslatorState();
        SetCursorClientPos(0, 0);
    }
};

struct KeyCase
{
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int vk;
};

// Each key must give one KeyDown and one KeyUp carrying the same code, and must set and then clear
// that code in the key table.
TEST_F(EventTranslatorTest, KeysMapToVirtualKeysAndTrackTheTable)
{
    // The AZERTY case has keycode a at scancode Q and expects 'A', so letters follow the keycode,
    // not the key's position.
    const KeyCase cases[] = {
        {"a", SDLK_a, SDL_SCANCODE_A, 'A'},
        {"z", SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {"s", SDLK_s, SDL_SCANCODE_S, 'S'},
        // An AZERTY keyboard: the key at the Q position types "a", and the game hears A.
        {"azerty a", SDLK_a, SDL_SCANCODE_Q, 'A'},
        {"0", SDLK_0, SDL_SCANCODE_0, '0'},
        {"9", SDLK_9, SDL_SCANCODE_9, '9'},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, Vk::F1},
        {"F11", SDLK_F11, SDL_SCANCODE_F11, Vk::F11},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, Vk::F12},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Vk::Escape},
        {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, Vk::Space},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, Vk::Tab},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Vk::Back},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, Vk::Left},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, Vk::Up},
        {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, Vk::Right},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, Vk::Down},
        {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, Vk::Insert},
        {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, Vk::Delete},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, Vk::Home},
        {"End", SDLK_END, SDL_SCANCODE_END, Vk::End},
        {"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, Vk::Prior},
        {"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, Vk::Next},
        {"slash", SDLK_SLASH, SDL_SCANCODE_SLASH, Vk::Oem2},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VirtualKeyFromSdl(c.sym, c.scancode), c.vk);
        const auto down = Translate({Key(SDL_KEYDOWN, c.sym, c.scancode)});
        ExpectMessages(down, {{MessageType::KeyDown, c.vk, 0}});
        EXPECT_TRUE(IsKeyDown(c.vk));
        const auto up = Translate({Key(SDL_KEYUP, c.sym, c.scancode)});
        ExpectMessages(up, {{MessageType::KeyUp, c.vk, 0}});
        EXPECT_FALSE(IsKeyDown(c.vk));
    }
}

TEST_F(EventTranslatorTest, KeysWithoutACodeAreDropped)
{
    // 0 means no virtual key; such an event yields no message at all.
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_TRUE(Translate({Key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN)}).empty());
}

// Each shift key is its own key in the table, and the generic Shift stays down while either is held;
// the message names the generic key, as Windows does.
TEST_F(EventTranslatorTest, SidedModifiersKeepTheirOwnStateAndTheGenericOne)
{
    struct Modifier
    {
        const char* name;
        SDL_Keycode left, right;
        SDL_Scancode leftCode, rightCode;
        int generic, leftVk, rightVk;
        MessageType down, up;
    };
    const Modifier modifiers[] = {
        {"Shift", SDLK_LSHIFT, SDLK_RSHIFT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, Vk::Shift, Vk::LShift,
         Vk::RShift, MessageType::KeyDown, MessageType::KeyUp},
        {"Ctrl", SDLK_LCTRL, SDLK_RCTRL, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, Vk::Control, Vk::LControl,
         Vk::RControl, MessageType::KeyDown, MessageType::KeyUp},
        {"Alt", SDLK_LALT, SDLK_RALT, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, Vk::Menu, Vk::LMenu, Vk::RMenu,
         MessageType::SysKeyDown, MessageType::SysKeyUp},
    };
    for (const Modifier& m : modifiers)
    {
        SCOPED_TRACE(m.name);
        ClearKeyStates();
        // Pressing the left key sends the generic code but sets both the left code and the generic
        // code in the table.
        ExpectMessages(Translate({Key(SDL_KEYDOWN, m.left, m.leftCode)}), {{m.down, m.generic, 0}});
        EXPECT_TRUE(IsKeyDown(m.leftVk));
        EXPECT_FALSE(IsKeyDown(m.rightVk));
        EXPECT_TRUE(IsKeyDown(m.generic));

        ExpectMessages(Translate({Key(SDL_KEYDOWN, m.right, m.rightCode)}), {{m.down, m.generic, 0}});
        // Releasing the left key while the right is held still sends an up message, yet the
        // generic key stays down until the right key goes up too.
        ExpectMessages(Translate({Key(SDL_KEYUP, m.left, m.leftCode)}), {{m.up, m.generic, 0}});
        EXPECT_FALSE(IsKeyDown(m.leftVk));
        EXPECT_TRUE(IsKeyDown(m.rightVk));
        EXPECT_TRUE(IsKeyDown(m.generic)) << "the right key is still held";

        Translate({Key(SDL_KEYUP, m.right, m.rightCode)});
        EXPECT_FALSE(IsKeyDown(m.rightVk));
        EXPECT_FALSE(IsKeyDown(m.generic));
    }
}

TEST_F(EventTranslatorTest, AltCombosAndF10AreSystemKeys)
{
    // F10 alone is a system key. S with either Alt bit in the event's modifiers is too, whether
    // down or up, while S with Shift is an ordinary key.
    const auto messages = Translate({
        Key(SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10),
        Key(SDL_KEYUP, SDLK_F10, SDL_SCANCODE_F10),
        Key(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S, KMOD_LALT),
        Key(SDL_KEYUP, SDLK_s, SDL_SCANCODE_S, KMOD_RALT),
        Key(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S, KMOD_LSHIFT),
    });
    ExpectMessages(messages, {
                                 {MessageType::SysKeyDown, Vk::F10, 0},
                                 {MessageType::SysKeyUp, Vk::F10, 0},
                                 {MessageType::SysKeyDown, 'S', 0},
                                 {MessageType::SysKeyUp, 'S', 0},
                                 {MessageType::KeyDown, 'S', 0},
                             });
}

TEST_F(EventTranslatorTest, AutoRepeatIsMarkedAndKeepsTheKeyDown)
{
    const auto messages = Translate({
        Key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D),
        Key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D, KMOD_NONE, 1),
        Key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D, KMOD_NONE, 1),
    });
    // lParam is 0 for the first press and 1 for each auto-repeat, and the key stays down
    // throughout.
    ExpectMessages(messages, {
                                 {MessageType::KeyDown, 'D', 0},
                                 {MessageType::KeyDown, 'D', 1},
                                 {MessageType::KeyDown, 'D', 1},
                             });
    EXPECT_TRUE(IsKeyDown('D'));
}

TEST_F(EventTranslatorTest, TextBecomesUtf16Units)
{
    struct TextCase
    {
        const char* name;
        const char* utf8;
        std::vector<int64_t> units;
    };
    // One Char message per UTF-16 unit. 0xD83C, 0xDF0A is the pair for U+1F30A: 0x1F30A − 0x10000
    // = 0xF30A, whose top ten bits 0x3C are added to 0xD800 and low ten bits 0x30A to 0xDC00. A
    // cut-short sequence or a stray continuation byte becomes one 0xFFFD, and decoding goes on
    // after it.
    const TextCase cases[] = {
        {"ascii", "ab", {'a', 'b'}},
        {"two-byte", "\xC3\xA9", {0xE9}},                     // é
        {"three-byte", "\xE2\x82\xAC", {0x20AC}},             // €
        {"surrogates", "\xF0\x9F\x8C\x8A", {0xD83C, 0xDF0A}}, // water wave
        {"truncated", "a\xE2\x82", {'a', 0xFFFD}},
        {"stray continuation", "\x80z", {0xFFFD, 'z'}},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Message> expected;
        for (int64_t unit : c.units)
        {
            expected.push_back({MessageType::Char, unit, 0});
        }
        ExpectMessages(Translate({Text(c.utf8)}), expected);
    }
}

TEST_F(EventTranslatorTest, MouseButtonsUseTheirIndexAndKeys)
{
    struct ButtonCase
    {
        Uint8 sdl;
        int index;
        int vk;
    };
    const ButtonCase cases[] = {
        {SDL_BUTTON_LEFT, 0, Vk::LButton},   {SDL_BUTTON_RIGHT, 1, Vk::RButton},
        {SDL_BUTTON_MIDDLE, 2, Vk::MButton}, {SDL_BUTTON_X1, 3, Vk::XButton1},
        {SDL_BUTTON_X2, 4, Vk::XButton2},
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.index);
        // wParam is the button's index from 0, and the event's position becomes the cursor
        // position.
        ExpectMessages(Translate({Button(SDL_MOUSEBUTTONDOWN, c.sdl, 1, 10 + c.index, 20)}),
                       {{MessageType::MouseDown, c.index, 0}});
        EXPECT_TRUE(IsKeyDown(c.vk));
        EXPECT_TRUE(AnyMouseButtonDown());
        int x = 0;
        int y = 0;
        GetCursorClientPos(x, y);
        EXPECT_EQ(x, 10 + c.index);
        EXPECT_EQ(y, 20);
        ExpectMessages(Translate({Button(SDL_MOUSEBUTTONUP, c.sdl)}), {{MessageType::MouseUp, c.index, 0}});
        EXPECT_FALSE(IsKeyDown(c.vk));
        EXPECT_FALSE(AnyMouseButtonDown());
    }
}

TEST_F(EventTranslatorTest, SecondClickIsADoubleClick)
{
    // A down with clicks of 2 is a double click on that button. Clicks of 3 and the first click
    // are plain downs, and ups are always plain.
    const auto messages = Translate({
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2),
    });
    ExpectMessages(messages, {
                                 {MessageType::MouseDown, 0, 0},
                                 {MessageType::MouseUp, 0, 0},
                                 {MessageType::MouseDoubleClick, 0, 0},
                                 {MessageType::MouseUp, 0, 0},
                                 {MessageType::MouseDown, 0, 0},
                                 {MessageType::MouseDoubleClick, 1, 0},
                             });
    // Both buttons are still held: the last left event is a down with 3 clicks, and the right got
    // a double-click down.
    EXPECT_TRUE(IsKeyDown(Vk::LButton));
    EXPECT_TRUE(IsKeyDown(Vk::RButton));
}

TEST_F(EventTranslatorTest, MotionMovesTheCursor)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 360;
    // Motion sends no message and only moves the cursor.
    EXPECT_TRUE(Translate({motion}).empty());
    int x = 0;
    int y = 0;
    GetCursorClientPos(x, y);
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 360);
}

TEST_F(EventTranslatorTest, WheelGivesUnitsOf120InBothAxes)
{
    struct WheelCase
    {
        const char* name;
        SDL_Event event;
        std::vector<Message> expected;
    };
    // Each notch is 120, and a vertical message comes before a horizontal one. Flipped negates
    // both axes, so x = −1, y = 1 gives −120 vertical and 120 horizontal. A zero axis sends
    // nothing.
    const WheelCase cases[] = {
        {"one notch up", Wheel(0, 1), {{MessageType::MouseWheel, 120, 0}}},
        {"two notches down", Wheel(0, -2), {{MessageType::MouseWheel, -240, 0}}},
        {"right", Wheel(1, 0), {{MessageType::MouseHWheel, 120, 0}}},
        {"left", Wheel(-3, 0), {{MessageType::MouseHWheel, -360, 0}}},
        {"both", Wheel(1, 1), {{MessageType::MouseWheel, 120, 0}, {MessageType::MouseHWheel, 120, 0}}},
        {"fraction", Wheel(0, 0.25f), {{MessageType::MouseWheel, 30, 0}}},
        {"flipped",
         Wheel(-1, 1, SDL_MOUSEWHEEL_FLIPPED),
         {{MessageType::MouseWheel, -120, 0}, {MessageType::MouseHWheel, 120, 0}}},
        {"none", Wheel(0, 0), {}},
    };
    for (const WheelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectMessages(Translate({c.event}), c.expected);
    }
}

TEST_F(EventTranslatorTest, WindowEventsBecomeActivationPaintAndClose)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Activation follows focus. Gaining focus gives Activate 1. Minimizing gives Activate 0.
    // Restoring gives Activate 1 only while focused. Losing focus gives Activate 0. Both the
    // window's close and SDL_QUIT give Close, while Shown and Moved give nothing.
    const auto messages = Translate({
        WindowEvent(SDL_WINDOWEVENT_SHOWN), // no focus yet: nothing
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        WindowEvent(SDL_WINDOWEVENT_EXPOSED),
        WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
        WindowEvent(SDL_WINDOWEVENT_RESTORED), // still focused: active again
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        WindowEvent(SDL_WINDOWEVENT_RESTORED), // not focused: nothing
        WindowEvent(SDL_WINDOWEVENT_MOVED),
        WindowEvent(SDL_WINDOWEVENT_CLOSE),
        quit,
    });
    ExpectMessages(messages, {
                                 {MessageType::Activate, 1, 0},
                                 {MessageType::Paint, 0, 0},
                                 {MessageType::Activate, 0, 0},
                                 {MessageType::Activate, 1, 0},
                                 {MessageType::Activate, 0, 0},
                                 {MessageType::Close, 0, 0},
                                 {MessageType::Close, 0, 0},
                             });
}

// The key-ups of keys held when the focus goes are sent elsewhere: every key and button goes up with
// its message, before the deactivation.
TEST_F(EventTranslatorTest, FocusLossReleasesEveryKeyAndButton)
{
    const auto messages = Translate({
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT),
        Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LALT),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
    });
    // On focus loss, held buttons go up first, then held keys, each with a plain KeyUp even for
    // Alt and under the generic code, and Activate 0 comes last.
    ExpectMessages(messages, {
                                 {MessageType::Activate, 1, 0},
                                 {MessageType::SysKeyDown, Vk::Menu, 0},
                                 {MessageType::SysKeyDown, Vk::Oem2, 0},
                                 {MessageType::MouseDown, 2, 0},
                                 {MessageType::MouseUp, 2, 0},
                                 {MessageType::KeyUp, Vk::Menu, 0},
                                 {MessageType::KeyUp, Vk::Oem2, 0},
                                 {MessageType::Activate, 0, 0},
                             });
    for (int vk : {Vk::Menu, Vk::LMenu, Vk::Oem2, Vk::MButton})
    {
        EXPECT_FALSE(IsKeyDown(vk)) << vk;
    }
    EXPECT_FALSE(AnyMouseButtonDown());
}

TEST_F(EventTranslatorTest, AltSlashOpensTheAboutBoxAndPlainSlashDoesNot)
{
    struct AccelCase
    {
        const char* name;
        SDL_Event event;
        bool translates;
    };
    // Only a fresh slash keydown with either Alt bit set is the about command. Shift may be added,
    // but Ctrl, other keys, key-ups and repeats are not.
    const AccelCase cases[] = {
        {"Alt+/", Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LALT), true},
        {"Alt+?", Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LALT | KMOD_LSHIFT), true},
        {"right Alt+/", Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_RALT), true},
        {"/", Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH), false},
        {"?", Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LSHIFT), false},
        {"Ctrl+/", Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LCTRL), false},
        {"Alt+S", Key(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S, KMOD_LALT), false},
        {"Alt+/ released", Key(SDL_KEYUP, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LALT), false},
        {"Alt+/ repeat", Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LALT, 1), false},
    };
    for (const AccelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto messages = Translate({c.event});
        ASSERT_EQ(messages.size(), 1u);
        // Filled with values the translator never gives, so a command that was not written can be
        // told from one that was.
        Message command{MessageType::Paint, -1, -1};
        EXPECT_EQ(TranslateAccelerator(messages[0], command), c.translates);
        if (c.translates)
        {
            EXPECT_EQ(command.type, MessageType::Command);
            EXPECT_EQ(command.wParam, CommandAbout);
        }
    }
}

// Alt+"/" reaches the program as the about command only, not also as a typed "/".
TEST_F(EventTranslatorTest, TextTypedWithLeftAltIsNotCharacters)
{
    // Left Alt is held here through the table, not only through the event's modifier bits, and
    // typed "/" is dropped while it is down.
    Translate({Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT)});
    EXPECT_TRUE(Translate({Text("/")}).empty());
    Translate({Key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT)});
    // Once Alt is up, the same text is a Char again.
    ExpectMessages(Translate({Text("/")}), {{MessageType::Char, '/', 0}});
}
} // namespace
