#include "engine/core/ImguiManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/InputSystem.h"
#include "engine/core/WindowProc.h"
#include "platform/Clipboard.h"
#include "platform/EventTranslator.h"
#include "platform/KeyState.h"
#include "platform/MessagePump.h"
#include "platform/VirtualKeys.h"
#include "support/TempResources.h"
#include <SDL2/SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// A path field in GUI frames run by the manager, fed by key events through one drain of the pump and the
// window procedure per frame, as the game loop does.
class GuiTextField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = std::make_unique<TestSupport::TempResources>();
        GameEngine::GetInstance();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        Platform::ClearKeyStates();
        Platform::ResetTranslatorState();
        ImguiManager::GetInstance()->CreateGuiContext();
        std::strcpy(path, "some/path");
    }
    void TearDown() override
    {
        ImguiManager::GetInstance()->Shutdown();
        Platform::ClearKeyStates();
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

    // One drain of the given events, then one GUI frame with the field (focused on the first frame).
    void Frame(const std::vector<SDL_Event>& events)
    {
        for (SDL_Event event : events)
        {
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        Platform::Message message;
        while (messagePump.Peek(message))
        {
            WndProc(message);
        }
        ImguiManager* gui = ImguiManager::GetInstance();
        gui->BeginGuiFrame(1.0f / 60.0f, 800, 600, 0, 0);
        ImGui::Begin("Attributes");
        if (frames++ == 0)
        {
            ImGui::SetKeyboardFocusHere();
        }
        ImGui::InputText("Path", path, sizeof(path));
        ImGui::End();
        gui->RenderGuiFrame();
        messagePump.FrameRan();
    }

    std::unique_ptr<TestSupport::TempResources> resources;
    char path[128] = {};
    int frames = 0;
};

} // namespace

TEST_F(GuiTextField, ModifierFlagsFollowTheKeyTable)
{
    Frame({});
    ImGuiIO& io = ImGui::GetIO();
    EXPECT_FALSE(io.KeyCtrl || io.KeyShift || io.KeyAlt || io.KeySuper);
    Frame({Key(SDL_KEYDOWN, SDLK_RCTRL, SDL_SCANCODE_RCTRL),
           Key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT),
           Key(SDL_KEYDOWN, SDLK_LGUI, SDL_SCANCODE_LGUI)});
    EXPECT_TRUE(io.KeyCtrl && io.KeyShift && io.KeyAlt && io.KeySuper);
    Frame({Key(SDL_KEYUP, SDLK_RCTRL, SDL_SCANCODE_RCTRL), Key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT),
           Key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT), Key(SDL_KEYUP, SDLK_LGUI, SDL_SCANCODE_LGUI)});
    EXPECT_FALSE(io.KeyCtrl || io.KeyShift || io.KeyAlt || io.KeySuper);
}

// Ctrl+A selects the path, Ctrl+C puts it on the clipboard, Backspace clears it, Ctrl+V pastes what the
// clipboard holds.
TEST_F(GuiTextField, CtrlShortcutsEditTheFieldThroughTheClipboard)
{
    Frame({});
    Frame({});
    ASSERT_TRUE(ImGui::IsAnyItemActive());
    Frame({Key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL), Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A)});
    Frame({Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A), Key(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C)});
    EXPECT_EQ(Platform::GetClipboardText(), "some/path");
    Frame({Key(SDL_KEYUP, SDLK_c, SDL_SCANCODE_C), Key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL),
           Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)});
    EXPECT_STREQ(path, "");
    Platform::SetClipboardText("Level_2.csv");
    Frame({Key(SDL_KEYUP, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
           Key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL), Key(SDL_KEYDOWN, SDLK_v, SDL_SCANCODE_V)});
    EXPECT_STREQ(path, "Level_2.csv");
}

// Typing into the field is the field's: the letters land in it, and the game's key queries and its any-key
// flag (which dismisses a death message) see nothing of them.
TEST_F(GuiTextField, KeysTypedIntoTheFieldAreNoGameKeys)
{
    Frame({});
    Frame({});
    ASSERT_TRUE(ImGui::IsAnyItemActive());
    InputSystem* input = InputSystem::GetInstance();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "d");
    Frame({Key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D), text});
    EXPECT_STREQ(path, "d") << "the letter went into the field (its text was selected)";
    EXPECT_FALSE(input->anyKeyDown);
    EXPECT_FALSE(input->IsKeyTriggered('D'));
    EXPECT_FALSE(input->IsKeyDown('D'));
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)});
    EXPECT_FALSE(ImGui::IsAnyItemActive()) << "Esc left the field";
    EXPECT_FALSE(input->IsKeyTriggered(Platform::Vk::Escape));
}