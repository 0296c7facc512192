#pragma once
#include "LevelRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Button.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "game/player/PlayerIds.h"
#include "game/ui/AnimationFinished.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelUIManager.h"
#include "platform/Cursor.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include <string>

namespace StatesTest
{
// The level runner with the player's keys and mouse, and the pause tablet at hand. Fixture levels of
// tests/game/states/levels on the floor of the test level (top at y -608, "p0" at x 384):
// 41 a checkpoint (x 640) before spikes deadly to every form (x 896), 42 the win object (x 640),
// 43 an exit under the spawn point leading to the test level, 44 a crate (x 640), 45 a dialogue
// trigger around the spawn point.
class GameKeysRun : public LevelRun
{
protected:
public:
    static constexpr int kTestLevelIndex = kTestLevel;

protected:
    static constexpr int kDeathLevel = 41;
    static constexpr int kWinLevel = 42;
    static constexpr int kExitLevel = 43;
    static constexpr int kCrateLevel = 44;
    static constexpr int kDialogueLevel = 45;
    static constexpr int kSettleFrames = 25;
    // Long enough for any of the tablet's and the Solid's animations.
    static constexpr int kAnimationLimit = 200;

    GameKeysRun()
    {
        resources.Write("Objects/Spikes.txt",
                        "GameObject Spikes null 1 0\nRigidBody 0 0 0 0 0 0 0 0\nDeathLogic 1 1 1\n");
        resources.Write("Objects/ExitToTestLevel.txt", "GameObject LevelExit null 1 0\n"
                                                       "RigidBody 0 0 0 0 0 0 0 0\nSceneLogic " +
                                                           std::to_string(kTestLevel) + " 0\n");
        tablet = ZelUIManager::GetInstance()->pauseMenu;
    }

    void Enter(int level)
    {
        EnterLevel(level);
        Frames(kSettleFrames);
    }
    // Down for one frame, then up.
    void Press(int key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
    }
    // The mouse at (x, y) pixels from the window centre, y up, as the window reports it.
    static void MoveMouse(float x, float y)
    {
        Platform::SetCursorClientPos(640 + static_cast<int>(x), 360 - static_cast<int>(y));
    }
    void MouseButton(int button, bool down) { Platform::SetKeyDown(button, down); }
    // Press and release over (x, y), a frame each.
    void Click(float x, float y, int button = Platform::Vk::LButton)
    {
        MoveMouse(x, y);
        Frames(1);
        MouseButton(button, true);
        Frames(1);
        MouseButton(button, false);
        Frames(1);
    }
    void ClickTablet(int index)
    {
        const KestrelEngine::Vec3 at =
            tablet->buttons[index]->stateObjects[0]->GetComponent<KestrelEngine::Transform>()->position;
        Click(at.x, at.y);
        // Resume and Restart are read by the game state in the frame after the click.
        Frames(1);
    }
    bool TabletOpen() const { return AnimationFinished(tablet->openAnim); }
    bool TabletClosed() const { return !tablet->openAnim->active && !tablet->closeAnim->active; }
    int UntilTabletOpen()
    {
        return FramesUntil([&] { return TabletOpen(); }, kAnimationLimit);
    }
    int UntilTabletClosed()
    {
        return FramesUntil([&] { return TabletClosed(); }, kAnimationLimit);
    }
    KestrelEngine::SpritesHandler* SolidSprites() const
    {
        return player->forms[PlayerForm::Solid].GetObject()->GetComponent<KestrelEngine::SpritesHandler>();
    }
    const std::string& SolidShowing() const { return SolidSprites()->currentName; }
    bool FadeIdle() const
    {
        return KestrelEngine::FadeSystem::GetInstance()->mode == KestrelEngine::FadeSystem::kIdle;
    }
    // Until a level change has gone through its fade and the state has restarted on it.
    int UntilLevelEntered(int level)
    {
        return FramesUntil([&] { return game->loadedLevel == level && FadeIdle(); }, 400);
    }
    KestrelEngine::GameObject* Object(int level, int index) const { return game->ObjectsOf(level).at(index); }

    ZelPauseMenu* tablet = nullptr;
};
} // namespace StatesTest
