#include "platform/MessagePump.h"
#include "platform/KeyState.h"
#include <SDL2/SDL.h>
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
    PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    Message first;
    ASSERT_TRUE(pump.Peek(first));
    EXPECT_EQ(first.type, MessageType::KeyDown);
    // Posted after the first drain: it comes after what that drain already queued, and before any
    // event that arrives later.
    pump.PostQuit(3);
    PushKey(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S);

    const std::vector<Message> rest = DrainAll();
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].type, MessageType::KeyUp);
    EXPECT_EQ(rest[0].wParam, 'A');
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
    PushKey(SDL_KEYUP, SDLK_d, SDL_SCANCODE_D);
    DrainAll();
    EXPECT_FALSE(IsKeyDown('D'));
}
} // namespace
