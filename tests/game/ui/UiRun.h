#pragma once
#include "../states/StateRun.h"
#include "engine/core/Factory.h"
#include "engine/core/GameState.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Button.h"
#include "engine/physics/RigidBody.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/ui/AnimationFinished.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelStateUI.h"
#include "game/ui/ZelUIManager.h"
#include "platform/Cursor.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

namespace UiTest
{
// Stands in for the main game state's frame: the bar, then the tablet, before the objects update.
class UiHost : public KestrelEngine::GameState
{
public:
    void Load() override {}
    void Unload() override {}
    void Init() override {}
    void Free() override {}
    void Update() override
    {
        ZelUIManager* ui = ZelUIManager::GetInstance();
        ui->stateUI->Update(ZelGameLogic::GetInstance()->player);
        ui->pauseMenu->Update();
    }
    void Draw() override {}
    void DrawUI() override {}
};

// The interface built on a bare main game state (a player that was never built, in level 1) and run
// frame by frame, 20 ms each, with the tablet's sounds in the database. No images: every quad is there
// but draws nothing.
class UiRun : public StatesTest::StateRun
{
protected:
    static constexpr uint32_t kFrameMs = 20;

    UiRun() : StateRun(50)
    {
        WriteSounds({"MenuToggle", "MenuClick", "MenuHover", "PlayerUnpause"});
        KestrelEngine::haltPhysics = false;
        game = ZelGameLogic::GetInstance();
        player = KestrelEngine::Factory::GetInstance()->Create<ZelPlayer>();
        player->formIndex = PlayerForm::Solid;
        game->player = player;
        game->level = 1;
        ui = ZelUIManager::GetInstance();
        ui->Init();
        menu = ui->pauseMenu;
        bar = ui->stateUI;
        KestrelEngine::GameStateManager::GetInstance()->ChangeState(&host);
        MouseAt(600.0f, 330.0f); // off every button
    }

    void WriteSounds(std::initializer_list<const char*> ids)
    {
        std::string database;
        const std::filesystem::path sounds = resources.Resources() / "Sounds";
        for (const char* id : ids)
        {
            database += std::string(id) + " " + id + ".wav -1\n";
            AudioTest::WriteWav((sounds / (std::string(id) + ".wav")).string(),
                                AudioTest::Constant(2205, 1000), Platform::MixRate);
        }
        resources.Write("Data/Game/SoundDatabase.txt", database);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame(kFrameMs);
        }
    }
    template <typename Done> int FramesUntil(Done done, int limit)
    {
        int run = 0;
        while (run < limit && !done())
        {
            Frame(kFrameMs);
            ++run;
        }
        return run;
    }

    // The mouse at a point of the picture (centred, y up), as the frame reads it from the platform.
    static void MouseAt(float x, float y)
    {
        Platform::SetCursorClientPos(static_cast<int>(640.0f + x), static_cast<int>(360.0f - y));
    }
    // Press and release over a button: two frames.
    void Click(ZelPauseMenu::ButtonIndex index)
    {
        const KestrelEngine::Vec3 centre = ButtonCentre(index);
        MouseAt(centre.x, centre.y);
        Platform::SetKeyDown(Platform::Vk::LButton, true);
        Frame(kFrameMs);
        Platform::SetKeyDown(Platform::Vk::LButton, false);
        Frame(kFrameMs);
        MouseAt(600.0f, 330.0f);
        Frame(kFrameMs);
    }
    KestrelEngine::Vec3 ButtonCentre(ZelPauseMenu::ButtonIndex index) const;

    // Opens the tablet on a page and runs until its page shows.
    void OpenFully(int page)
    {
        ui->ToggleMenu(page);
        ASSERT_LT(FramesUntil([this] { return AnimationFinished(menu->openAnim); }, 200), 200);
        Frame(kFrameMs);
    }
    // Runs until the close animation is over; false when it never ends.
    bool RunUntilClosed()
    {
        return FramesUntil([this] { return !menu->closeAnim->active && !menu->openAnim->active; }, 200) < 200;
    }

    bool CursorShown() const { return KestrelEngine::InputSystem::GetInstance()->cursorObject->active; }

    UiHost host;
    ZelGameLogic* game = nullptr;
    ZelPlayer* player = nullptr;
    ZelUIManager* ui = nullptr;
    ZelPauseMenu* menu = nullptr;
    ZelStateUI* bar = nullptr;
};

inline KestrelEngine::Vec3 UiRun::ButtonCentre(ZelPauseMenu::ButtonIndex index) const
{
    return menu->buttons[index]
        ->stateObjects[KestrelEngine::Button::Normal]
        ->GetComponent<KestrelEngine::Transform>()
        ->position;
}
} // namespace UiTest
