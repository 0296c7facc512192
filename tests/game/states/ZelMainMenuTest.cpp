#include "game/states/ZelMainMenu.h"
#include "StateRun.h"
#include "editor/MapEditor.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/WindowProc.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/states/ZelGameLogic.h"
#include "platform/Message.h"
#include "platform/VirtualKeys.h"

using namespace KestrelEngine;
using Platform::MessageType;

namespace
{
// The menu entered as the splash's hand-over enters it; keys and buttons go in as window messages and
// key states, as the message loop delivers them.
class MenuRun : public StatesTest::StateRun
{
protected:
    MenuRun()
    {
        fades = FadeSystem::GetInstance();
        GameStateManager::GetInstance()->ChangeState(ZelMainMenu::GetInstance());
        menu = ZelMainMenu::GetInstance();
    }

    static void Key(int key, bool down)
    {
        WndProc(Platform::Message{down ? MessageType::KeyDown : MessageType::KeyUp, key, 0});
        Platform::SetKeyDown(key, down);
    }
    static void Button(int button, int virtualKey, bool down)
    {
        WndProc(Platform::Message{down ? MessageType::MouseDown : MessageType::MouseUp, button, 0});
        Platform::SetKeyDown(virtualKey, down);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }
    float OverlayAlpha() const { return fades->overlays[0]->GetComponent<Mesh>()->alpha; }

    FadeSystem* fades = nullptr;
    ZelMainMenu* menu = nullptr;
};
} // namespace

TEST_F(MenuRun, ShowsTheWholeSheetAsOneLoopWithItsMusic)
{
    ASSERT_NE(menu->menuObject, nullptr);
    EXPECT_TRUE(menu->menuObject->active);
    const SpriteAnim* anim = menu->menuObject->GetComponent<SpriteAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->linkedMesh, menu->menuObject->GetComponent<Mesh>());
    EXPECT_EQ(anim->currentVariant, 7);
    // All 64 cells, row by row from the top, then round again to the top row.
    bool reachedBottom = false;
    for (int i = 0; i < 1000 && !(reachedBottom && anim->currentVariant == 7); ++i)
    {
        Frame();
        reachedBottom = reachedBottom || (anim->currentVariant == 0 && anim->currentFrame == 7);
    }
    EXPECT_TRUE(reachedBottom);
    EXPECT_EQ(anim->currentVariant, 7);
    EXPECT_TRUE(anim->loop);
    ASSERT_EQ(PlaysOf("MenuBGMnew").size(), 1u);
    EXPECT_TRUE(ZelSoundManager::GetInstance()->Find("MenuBGMnew")->playing);
}

TEST_F(MenuRun, AHeldKeyStartsOneFadeToTheGameAndALatePressOfENoLongerOpensTheEditor)
{
    Frames(3);
    Key('A', true);
    Frame();
    EXPECT_EQ(fades->mode, FadeSystem::kFadingIn);
    EXPECT_EQ(fades->pendingState, ZelGameLogic::GetInstance());
    EXPECT_EQ(fades->currentOverlay, 0);
    EXPECT_FLOAT_EQ(fades->speed, 2.0f);
    EXPECT_TRUE(fades->overlays[0]->active);
    float previous = OverlayAlpha();
    Key('E', true); // halfway to black: the game is already on its way
    for (int i = 0; i < 10; ++i)
    {
        Frame();
        EXPECT_GT(OverlayAlpha(), previous) << "a held key restarted the fade";
        previous = OverlayAlpha();
    }
    Frames(20);
    EXPECT_EQ(Current(), ZelGameLogic::GetInstance());
    EXPECT_FALSE(menu->menuObject->active);
    EXPECT_FALSE(ZelSoundManager::GetInstance()->Find("MenuBGMnew")->playing);
    EXPECT_FALSE(MapEditor::Exists());
}

TEST_F(MenuRun, EOpensTheEditorAtOnceAndStartsNoFade)
{
    Frames(3);
    Key('E', true);
    Frame();
    EXPECT_EQ(Current(), MapEditor::GetInstance());
    EXPECT_EQ(fades->mode, FadeSystem::kIdle);
    EXPECT_FALSE(ZelSoundManager::GetInstance()->Find("MenuBGMnew")->playing);
    // Longer than a fade to black at speed 2: nothing takes the editor's place.
    Frames(40);
    EXPECT_EQ(Current(), MapEditor::GetInstance());
    EXPECT_FALSE(fades->overlays[0]->active);
}

TEST_F(MenuRun, MouseButtonsAloneDoNotLeaveTheMenu)
{
    const int buttons[][2] = {
        {0, Platform::Vk::LButton}, {1, Platform::Vk::RButton}, {2, Platform::Vk::MButton}};
    for (const auto& button : buttons)
    {
        Button(button[0], button[1], true);
        Frames(10);
        Button(button[0], button[1], false);
        Frames(2);
    }
    EXPECT_EQ(Current(), menu);
    EXPECT_EQ(fades->mode, FadeSystem::kIdle);
}

TEST_F(MenuRun, AKeyHeldThroughTheHandOverFadeStartsTheGameFadeWhenItEnds)
{
    fades->StartFade(menu, 0, 1.0f, FadeSystem::kFadingOut);
    Key(Platform::Vk::Space, true);
    int framesToIdle = 0;
    while (fades->mode == FadeSystem::kFadingOut && framesToIdle < 100)
    {
        Frame();
        ++framesToIdle;
    }
    // The frame whose fade step clears the overlay already starts the next fade.
    EXPECT_NEAR(framesToIdle, 51, 2); // one second at speed 1
    EXPECT_EQ(fades->mode, FadeSystem::kFadingIn);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_EQ(fades->pendingState, ZelGameLogic::GetInstance());
}

TEST_F(MenuRun, ReEnteringRestartsTheMusicAndShowsTheSameAnimation)
{
    Frame(); // the first frame makes the cursor object
    GameObject* shown = menu->menuObject;
    const Platform::AudioVoiceHandle firstVoice = ZelSoundManager::GetInstance()->Find("MenuBGMnew")->channel;
    GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
    Frame();
    EXPECT_FALSE(ZelSoundManager::GetInstance()->Find("MenuBGMnew")->playing);
    EXPECT_FALSE(shown->active);
    // The game state builds its own objects on its first entry; the menu's second entry adds none.
    const size_t entities = EntityManager::GetInstance()->Entities().size();

    GameStateManager::GetInstance()->ChangeState(menu);
    Frame();
    EXPECT_EQ(menu->menuObject, shown);
    EXPECT_TRUE(shown->active);
    EXPECT_EQ(EntityManager::GetInstance()->Entities().size(), entities);
    EXPECT_EQ(PlaysOf("MenuBGMnew").size(), 2u);
    EXPECT_TRUE(ZelSoundManager::GetInstance()->Find("MenuBGMnew")->playing);
    if (!firstVoice.IsNull())
    {
        EXPECT_NE(ZelSoundManager::GetInstance()->Find("MenuBGMnew")->channel, firstVoice);
    }
}

// The sound runs far shorter than the title screen stays: it must come round again, not fall silent.
TEST_F(MenuRun, TheMusicLoops)
{
    ASSERT_FALSE(AudioEngine::GetInstance()->Device().IsSilent()) << "no output device to play on";
    EXPECT_TRUE(ZelSoundManager::GetInstance()->Find("MenuBGMnew")->playing);
    EXPECT_EQ(WatchVoice("MenuBGMnew", 10.0), VoiceFate::Looped);
}
