/*
 * Feeds messages to WndProc and checks their effects on the ImGui IO state, the platform key
 * table, the InputSystem and the engine. WindowProcFeed sends single messages directly and creates
 * the GUI context only where a test asks for it. WindowProcDrain instead pushes real SDL events
 * and lets the message pump translate them. The drain tests call FrameRan between frames, because
 * short presses and focus loss are judged across a frame boundary. TearDown shuts the GUI down,
 * which the test without a GUI context relies on.
 */
#include "engine/core/WindowProc.h"
#include "engine/core/GameEngine.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "platform/EventTranslator.h"
#include "platform/KeyState.h"
#include "platform/MessagePump.h"
#include "platform/VirtualKeys.h"
#include "support/TempResources.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <vector>

using namespace KestrelEngine;
using Platform::Message;
using Platform::MessageType;

namespace
{
class WindowProcFeed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TempResources is made before the engine singleton is fetched, so the engine finds its
        // configuration under it.
        resources = std::make_unique<TestSupport::TempResources>();
        engine = GameEngine::GetInstance();
        input = InputSystem::GetInstance();
    }
    void TearDown() override { ImguiManager::GetInstance()->Shutdown(); }

    void WithGui() { ImguiManager::GetInstance()->CreateGuiContext(); }
    // w and l become the message's wParam and lParam. Key messages carry the key code in w and the
    // repeat value in l.
    static void Send(MessageType type, int64_t w = 0, int64_t l = 0) { WndProc(Message{type, w, l}); }

    std::unique_ptr<TestSupport::TempResources> resources;
    GameEngine* engine = nullptr;
    InputSystem* input = nullptr;
};
} // namespace

TEST_F(WindowProcFeed, AnyKeyFlagFollowsTheLatestKeyMessage)
{
    WithGui();
    ImGuiIO& io = ImGui::GetIO();
    struct Step
    {
        MessageType type;
        int key;
        int repeat;
        bool anyKeyDown;
        bool guiDown;
        unsigned presses; // key presses counted since the start
    };
    // SysKeyDown and SysKeyUp feed the same flag, counter and GUI table as ordinary key messages.
    const Step steps[] = {
        {MessageType::KeyDown, 'A', 0, true, true, 1},
        {MessageType::KeyDown, 'A', 1, true, true, 1}, // auto-repeat: no new press
        {MessageType::KeyDown, Platform::Vk::Shift, 0, true, true, 2},
        {MessageType::KeyUp, Platform::Vk::Shift, 0, false, false, 2}, // A still held, flag cleared anyway
        {MessageType::KeyDown, 'A', 1, true, true, 2},                 // A's repeat sets the flag again
        {MessageType::SysKeyDown, Platform::Vk::F10, 0, true, true, 3},
        {MessageType::SysKeyUp, Platform::Vk::F10, 0, false, false, 3},
        {MessageType::KeyDown, 300, 0, false, false, 3}, // out of the table: ignored
    };
    // Presses are counted from this starting value, so presses left over from earlier tests do not
    // shift the expected counts.
    const unsigned before = input->keyPresses;
    for (const Step& step : steps)
    {
        Send(step.type, step.key, step.repeat);
        EXPECT_EQ(input->anyKeyDown, step.anyKeyDown) << step.key;
        EXPECT_EQ(input->keyPresses - before, step.presses) << step.key;
        // The GUI table is checked only for codes below 256, so the ignored code 300 is never
        // looked up there.
        if (step.key < 256)
        {
            EXPECT_EQ(io.KeysDown[step.key], step.guiDown) << step.key;
        }
    }
    // No key-up for A was ever sent, so the GUI still holds A down after the other keys come up.
    EXPECT_TRUE(io.KeysDown['A']);
}

TEST_F(WindowProcFeed, WheelAndButtonsReachTheGuiAndTheInputSystem)
{
    WithGui();
    ImGuiIO& io = ImGui::GetIO();
    Send(MessageType::MouseWheel, 240);
    Send(MessageType::MouseWheel, -120);
    Send(MessageType::MouseHWheel, 120);
    // Wheel values come in units of 120 per step. 240 and -120 add up to 1.0, and one horizontal
    // 120 is also 1.0.
    EXPECT_FLOAT_EQ(input->wheelDelta, 1.0f);
    EXPECT_FLOAT_EQ(io.MouseWheel, 1.0f);
    EXPECT_FLOAT_EQ(io.MouseWheelH, 1.0f);
    for (int button = 0; button < 5; ++button)
    {
        // w carries the button index, 0 to 4, and each down is undone by the matching up.
        Send(MessageType::MouseDown, button);
        EXPECT_TRUE(io.MouseDown[button]) << button;
        Send(MessageType::MouseUp, button);
        EXPECT_FALSE(io.MouseDown[button]) << button;
    }
    Send(MessageType::MouseDoubleClick, 1);
    EXPECT_TRUE(io.MouseDown[1]);
    Send(MessageType::Char, 'x');
    EXPECT_EQ(io.InputQueueCharacters.Size, 1);
}

TEST_F(WindowProcFeed, WithoutAGuiContextKeysAndWheelAreNotRecorded)
{
    // There is no WithGui call here. Without a GUI context, the wheel and the key leave the input
    // system untouched.
    Send(MessageType::MouseWheel, 120);
    Send(MessageType::KeyDown, 'A');
    EXPECT_FLOAT_EQ(input->wheelDelta, 0.0f);
    EXPECT_FALSE(input->anyKeyDown);
}

TEST_F(WindowProcFeed, ActivationAndClosingDriveTheEngine)
{
    Send(MessageType::Activate, 0);
    EXPECT_FALSE(engine->windowActive);
    Send(MessageType::Activate, 2);
    EXPECT_TRUE(engine->windowActive);
    Send(MessageType::Activate, 1);
    EXPECT_TRUE(engine->windowActive);

    // Destroy does not quit at once. It posts a Quit message with w 0 to the message pump for the
    // loop to read.
    Send(MessageType::Destroy);
    Message posted;
    ASSERT_TRUE(messagePump.Peek(posted));
    EXPECT_EQ(posted.type, MessageType::Quit);
    EXPECT_EQ(posted.wParam, 0);
}

TEST_F(WindowProcFeed, SdlEventsReachTheGuiTheKeyTableAndTheInputSystem)
{
    WithGui();
    auto key = [](Uint32 type, SDL_Keycode sym, SDL_Scancode code)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = code;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return event;
    };
    auto deliver = [](const SDL_Event& event)
    {
        std::vector<Message> messages;
        Platform::TranslateEvent(event, messages);
        for (const Message& message : messages)
        {
            WndProc(message);
        }
    };
    // The platform table keeps left and right shift apart, but the input system and the GUI both
    // see the generic Shift code.
    deliver(key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT));
    EXPECT_TRUE(Platform::IsKeyDown(Platform::Vk::LShift));
    EXPECT_FALSE(Platform::IsKeyDown(Platform::Vk::RShift));
    EXPECT_TRUE(input->IsKeyDown(Platform::Vk::Shift));
    EXPECT_TRUE(ImGui::GetIO().KeysDown[Platform::Vk::Shift]);
    EXPECT_TRUE(input->anyKeyDown);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    deliver(wheel);
    EXPECT_FLOAT_EQ(input->wheelDelta, 2.0f);

    deliver(key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT));
    EXPECT_FALSE(input->IsKeyDown(Platform::Vk::Shift));
    EXPECT_FALSE(input->anyKeyDown);
}

// IsKeyTriggered hands each press to a single caller: the first poll after the key goes down
// answers true, and later polls answer false while the key stays down. Once a poll has seen the
// key up, the next press triggers again. IsKeyDown still reports the plain held state.
TEST(InputSystemLatch, FirstPollerTakesThePressUntilTheKeyIsSeenUp)
{
    TestSupport::TempResources resources;
    InputSystem* input = InputSystem::GetInstance();
    Platform::SetKeyDown('S', true);
    EXPECT_TRUE(input->IsKeyTriggered('S'));
    EXPECT_FALSE(input->IsKeyTriggered('S')); // a second reader in the same frame
    EXPECT_FALSE(input->IsKeyTriggered('S')); // held on later frames
    Platform::SetKeyDown('S', false);
    EXPECT_FALSE(input->IsKeyTriggered('S'));
    Platform::SetKeyDown('S', true);
    EXPECT_TRUE(input->IsKeyTriggered('S'));
    EXPECT_TRUE(input->IsKeyDown('S'));
}

namespace
{
// SDL events handed to the window procedure the way the loop does: one drain of the pump.
class WindowProcDrain : public WindowProcFeed
{
protected:
    void SetUp() override
    {
        WindowProcFeed::SetUp();
        // The event subsystem must be running before events can be pushed. Key states and
        // translator state are cleared so that keys held by an earlier test do not leak in.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        Platform::ClearKeyStates();
        Platform::ResetTranslatorState();
        WithGui();
    }
    void TearDown() override
    {
        // Keys are cleared before the GUI shuts down and SDL events stop, undoing SetUp in reverse
        // order.
        Platform::ClearKeyStates();
        WindowProcFeed::TearDown();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    static SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode code)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = code;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }
    static SDL_Event Button(Uint32 type, Uint8 button)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        return event;
    }
    static SDL_Event Focus(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    // Pushing every event first and then peeking until the pump is empty hands the whole batch to
    // WndProc in one frame. An empty list drains the pump without adding any events.
    static void Drain(const std::vector<SDL_Event>& events)
    {
        for (SDL_Event event : events)
        {
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        Message message;
        while (messagePump.Peek(message))
        {
            WndProc(message);
        }
    }

    // Everything that can say "down": the GUI, the key table, the latch and the any-key flag.
    void ExpectAllUp(const char* when)
    {
        ImGuiIO& io = ImGui::GetIO();
        for (int key = 0; key < 256; ++key)
        {
            EXPECT_FALSE(io.KeysDown[key]) << when << " key " << key;
            EXPECT_FALSE(Platform::IsKeyDown(key)) << when << " key " << key;
        }
        for (bool down : io.MouseDown)
        {
            EXPECT_FALSE(down) << when;
        }
        EXPECT_FALSE(input->anyKeyDown) << when;
        EXPECT_FALSE(input->IsKeyDown('A')) << when;
    }
};
} // namespace

// A tap and a click shorter than a frame: the frame sees them down (GUI, table, latch, any-key flag),
// the next frame sees them up.
TEST_F(WindowProcDrain, ShortPressesAreSeenByOneFrame)
{
    Drain({Key(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E), Key(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E),
           Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)});
    ImGuiIO& io = ImGui::GetIO();
    EXPECT_TRUE(io.KeysDown['E']);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_TRUE(input->anyKeyDown);
    EXPECT_TRUE(input->IsKeyTriggered('E'));
    EXPECT_TRUE(input->IsKeyDown(Platform::Vk::LButton));

    // The releases only show after FrameRan ends the frame and the next drain runs.
    messagePump.FrameRan();
    Drain({});
    EXPECT_FALSE(io.KeysDown['E']);
    EXPECT_FALSE(io.MouseDown[0]);
    EXPECT_FALSE(input->anyKeyDown);
    // This answers false because the single press was already taken by the poll in the first
    // frame.
    EXPECT_FALSE(input->IsKeyTriggered('E'));
    EXPECT_FALSE(input->IsKeyDown(Platform::Vk::LButton));
}

// Focus goes to another window while keys and a button are held; their key-ups never come to us.
TEST_F(WindowProcDrain, FocusLossLeavesNothingDown)
{
    Drain({Focus(SDL_WINDOWEVENT_FOCUS_GAINED), Key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT),
           Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(input->anyKeyDown);
    EXPECT_TRUE(input->IsKeyDown('A'));
    // FrameRan puts the presses in an earlier frame than the focus loss, so the keys are still
    // held when focus goes.
    messagePump.FrameRan();
    Drain({Focus(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(engine->windowActive);
    ExpectAllUp("after focus loss");
    // The A press was never polled, yet after focus loss there is nothing left to trigger.
    EXPECT_FALSE(input->IsKeyTriggered('A'));
}

// The modal about box takes the key-ups of Alt and "/"; after it, nothing is left down. Without a display
// the box cannot show, and the reason is logged.
TEST_F(WindowProcDrain, AboutBoxLeavesNothingDownAndSaysWhyItDidNotShow)
{
    // Clearing both display variables leaves the about box no display, so it has to log why it
    // could not show.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Drain({Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT), Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH)});
    EXPECT_TRUE(input->anyKeyDown);
    // Capture starts before the Command and ends after the drain that follows, so the log line is
    // caught whichever of the two writes it.
    testing::internal::CaptureStderr();
    WndProc(Message{MessageType::Command, Platform::CommandAbout, 0});
    Drain({});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The about box cannot be shown"), std::string::npos) << log;
    ExpectAllUp("after the about box");
}
