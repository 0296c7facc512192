#include "platform/MessagePump.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include <SDL2/SDL.h>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

using namespace Platform;

namespace
{
class MessagePumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        ClearKeyStates();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void PushButton(Uint32 type, Uint8 button)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::vector<Message> DrainAll()
    {
        std::vector<Message> messages;
        Message message;
        while (pump.Peek(message))
        {
            messages.push_back(message);
        }
        return messages;
    }

    MessagePump pump;
};

TEST_F(MessagePumpTest, EmptyQueueReturnsFalse)
{
    Message message;
    EXPECT_FALSE(pump.Peek(message));
}

TEST_F(MessagePumpTest, SdlEventsAndPostedMessagesKeepTheirOrder)
{
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    PushKey(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D);
    Message first;
    ASSERT_TRUE(pump.Peek(first));
    EXPECT_EQ(first.type, MessageType::KeyDown);
    // Posted after the first drain: it comes after what that drain already queued, and before any
    // event that arrives later.
    pump.PostQuit(3);
    PushKey(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S);

    const std::vector<Message> rest = DrainAll();
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].type, MessageType::KeyDown);
    EXPECT_EQ(rest[0].wParam, 'D');
    EXPECT_EQ(rest[1].type, MessageType::Quit);
    EXPECT_EQ(rest[1].wParam, 3);
    EXPECT_EQ(rest[2].type, MessageType::KeyDown);
    EXPECT_EQ(rest[2].wParam, 'S');
}

// A poll during a frame answers from everything drained before it, even messages not yet handled.
TEST_F(MessagePumpTest, KeyTableFollowsTheDrainedEvents)
{
    PushKey(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D);
    EXPECT_FALSE(IsKeyDown('D'));
    Message message;
    ASSERT_TRUE(pump.Peek(message));
    EXPECT_TRUE(IsKeyDown('D'));
    pump.FrameRan();
    PushKey(SDL_KEYUP, SDLK_d, SDL_SCANCODE_D);
    DrainAll();
    EXPECT_FALSE(IsKeyDown('D'));
}
} // namespace

namespace
{
// What one drain between two frames delivers, as "type:wParam" words.
std::string Words(const std::vector<Message>& messages)
{
    std::string words;
    for (const Message& m : messages)
    {
        words += (words.empty() ? "" : " ") + std::to_string(static_cast<int>(m.type)) + ":" +
                 std::to_string(m.wParam);
    }
    return words;
}

std::string Word(MessageType type, int64_t w)
{
    return std::to_string(static_cast<int>(type)) + ":" + std::to_string(w);
}
} // namespace

// A tap or click that goes down and up before any frame runs is seen down for one frame, then up.
TEST_F(MessagePumpTest, PressReleasedBeforeAFrameIsSeenForOneFrame)
{
    struct Case
    {
        const char* name;
        int vk;
        std::string down;
        std::string up;
    };
    const Case cases[] = {
        {"key E", 'E', Word(MessageType::KeyDown, 'E'), Word(MessageType::KeyUp, 'E')},
        {"left button", Vk::LButton, Word(MessageType::MouseDown, 0), Word(MessageType::MouseUp, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.vk == Vk::LButton)
        {
            PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
            PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
        }
        else
        {
            PushKey(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E);
            PushKey(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E);
        }
        EXPECT_EQ(Words(DrainAll()), c.down);
        EXPECT_TRUE(IsKeyDown(c.vk));
        // More drains before the frame: still down.
        EXPECT_EQ(Words(DrainAll()), "");
        EXPECT_TRUE(IsKeyDown(c.vk));
        pump.FrameRan();
        EXPECT_EQ(Words(DrainAll()), c.up);
        EXPECT_FALSE(IsKeyDown(c.vk));
    }
}

// Later events of a held key wait behind its release, in order; other keys are not held up.
TEST_F(MessagePumpTest, EveryTapOfAQuickSeriesGetsAFrame)
{
    PushKey(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E);
    PushKey(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E);
    PushKey(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E);
    PushKey(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S);
    PushKey(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E);
    const std::string eDown = Word(MessageType::KeyDown, 'E');
    const std::string eUp = Word(MessageType::KeyUp, 'E');
    EXPECT_EQ(Words(DrainAll()), eDown + " " + Word(MessageType::KeyDown, 'S'));
    pump.FrameRan();
    EXPECT_EQ(Words(DrainAll()), eUp + " " + eDown);
    EXPECT_TRUE(IsKeyDown('E'));
    pump.FrameRan();
    EXPECT_EQ(Words(DrainAll()), eUp);
    EXPECT_FALSE(IsKeyDown('E'));
    EXPECT_TRUE(IsKeyDown('S'));
}

// A key a frame has already seen down is released at once.
TEST_F(MessagePumpTest, ReleaseAfterAFrameIsNotHeld)
{
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    DrainAll();
    pump.FrameRan();
    PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    EXPECT_EQ(Words(DrainAll()), Word(MessageType::KeyUp, 'A'));
    EXPECT_FALSE(IsKeyDown('A'));
}

// Keys still down when a modal box took their key-ups are released as if each went up.
TEST_F(MessagePumpTest, PostReleaseAllSendsTheMissingKeyUps)
{
    PushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);
    PushKey(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    DrainAll();
    pump.PostReleaseAll();
    EXPECT_EQ(Words(DrainAll()), Word(MessageType::MouseUp, 1) + " " + Word(MessageType::KeyUp, Vk::Menu) +
                                     " " + Word(MessageType::KeyUp, Vk::Oem2));
    for (int vk : {Vk::Menu, Vk::LMenu, Vk::Oem2, Vk::RButton})
    {
        EXPECT_FALSE(IsKeyDown(vk)) << vk;
    }
}

// The loop sleeps in WaitForMessage; anything deliverable ends the wait at once (a broken wait would sit
// out the whole minute).
TEST_F(MessagePumpTest, WaitEndsAsSoonAsAMessageCanBeDelivered)
{
    using Clock = std::chrono::steady_clock;
    auto waitReturns = [this]
    {
        const auto start = Clock::now();
        pump.WaitForMessage(60000.0);
        return Clock::now() - start < std::chrono::seconds(30);
    };
    pump.PostQuit(0);
    EXPECT_TRUE(waitReturns()) << "posted message";
    DrainAll();
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    EXPECT_TRUE(waitReturns()) << "SDL event";
    PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    DrainAll();
    pump.FrameRan();
    EXPECT_TRUE(waitReturns()) << "release held for the frame that has run";
    EXPECT_EQ(Words(DrainAll()), Word(MessageType::KeyUp, 'A'));
}
