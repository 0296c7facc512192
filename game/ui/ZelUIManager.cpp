/*
 * Creates the state bar and the pause tablet once through the factory, opens or closes the tablet
 * on request, and hides both when asked.
 */
#include "game/ui/ZelUIManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/Button.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelStateUI.h"

using namespace KestrelEngine;

namespace
{
// The camera closes in while the tablet is up.
constexpr float kOpenCameraOffset = -0.5f;
} // namespace

void ZelUIManager::Init()
{
    if (stateUI != nullptr)
    {
        return; // built once; every later entry reuses the pieces
    }
    Factory* factory = Factory::GetInstance();
    stateUI = factory->Create<ZelStateUI>();
    // Set before Build, which reads iconFrameTime for the icons' animations.
    stateUI->iconFrameTime = 0.125f;
    stateUI->pulse = 1.0f;
    stateUI->Build();
    pauseMenu = factory->Create<ZelPauseMenu>();
    pauseMenu->Build();
}

void ZelUIManager::ToggleMenu(int page)
{
    if (pauseMenu == nullptr)
    {
        return;
    }
    ZelPauseMenu& menu = *pauseMenu;
    // A call while the tablet is opening, open or closing goes to Close, which only starts closing
    // a fully open tablet.
    if (menu.openAnim->active || menu.closeAnim->active)
    {
        menu.Close(true);
        return;
    }
    if (ZelPlayer* player = ZelGameLogic::GetInstance()->player)
    {
        player->cameraDepthOffset = kOpenCameraOffset;
    }
    ZelSoundManager::GetInstance()->Play("MenuToggle");
    if (SpriteAnim* closing = menu.closeAnim->GetComponent<SpriteAnim>())
    {
        closing->Reset();
    }
    // Physics stays halted until ZelPauseMenu::Update sees the close animation finish.
    haltPhysics = true;
    menu.backdrop->SetActive(true);
    menu.closeAnim->SetActive(false);
    // Only the open animation shows now; the page's objects appear once it finishes.
    menu.openAnim->SetActive(true);
    // A different page clears the button flags; reopening the same page keeps them.
    if (page != menu.page)
    {
        menu.ResetButtons();
        menu.page = page;
    }
    if (GameObject* cursor = InputSystem::GetInstance()->cursorObject)
    {
        cursor->SetActive(true);
    }
}

void ZelUIManager::HideAll()
{
    if (stateUI != nullptr)
    {
        for (GameObject* object : stateUI->objects)
        {
            // All eight parts are hidden. ZelStateUI's own code shows again only the icon and key
            // of a new form.
            object->SetActive(false);
        }
    }
    if (pauseMenu != nullptr)
    {
        pauseMenu->Close(true);
    }
}
