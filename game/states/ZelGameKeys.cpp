/*
 * Handles the main game state's keys and clicks around the tablet pause menu. RunHandOffs turns
 * the player's death and win flags into tablet pages. Once the tablet has closed again, they lead
 * to a respawn or to the main menu. Run handles restart, fullscreen and the debug toggles, then
 * branches. Play levels get the pause and death-message keys. Level 0, the menu level, drives its
 * buttons and screens only while no tablet is up and no fade is running. Most steps wait on
 * AnimationFinished of the tablet's open or close animation.
 */
#include "game/states/ZelGameKeys.h"
#include "editor/ZelLevelEditor.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Button.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/states/ZelMainMenu.h"
#include "game/ui/AnimationFinished.h"
#include "game/ui/ZelDialogueSystem.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelUIManager.h"
#include "platform/VirtualKeys.h"

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr const char* kPauseAnimation = "PauseMenuOpen";
constexpr const char* kSleepAnimation = "Sleep";
constexpr float kPauseCameraOffset = -0.5f;
constexpr int kLoadingOverlay = 2;
constexpr float kLoadingFadeSpeed = 2.0f;
constexpr int kHighestDebugLevel = 5;
// With the test keys on: the inspector window and the collider outlines (F3 is the tile editor's).
constexpr int kInspectorKey = Vk::F2;
constexpr int kOutlineKey = Vk::F4;

bool FadeIdle()
{
    return FadeSystem::GetInstance()->mode == FadeSystem::kIdle;
}

void PlayOnce(const char* id)
{
    ZelSoundManager::GetInstance()->Play(id);
}

// The loading picture fades in; the interaction pass restarts the state on the new level once it is
// opaque.
void StartLoadingFade()
{
    FadeSystem::GetInstance()->StartFade(nullptr, kLoadingOverlay, kLoadingFadeSpeed, FadeSystem::kFadingIn);
}

void ToggleTablet(int page)
{
    ZelUIManager::GetInstance()->ToggleMenu(page);
}
} // namespace

// The player, the tablet and the input system must exist when the keys are built; references to
// them are kept for the object's life.
ZelGameKeys::ZelGameKeys(ZelGameLogic& g)
    : game(g), player(*g.player), tablet(*ZelUIManager::GetInstance()->pauseMenu),
      input(*InputSystem::GetInstance())
{
}

void ZelGameKeys::RunHandOffs()
{
    DeathHandOff();
    WinHandOff();
}

// Spans several frames. With no tablet animation running, the first call opens the death page and
// returns. Later calls wait until the close animation has finished. Then the Solid is respawned at
// respawnPoint, hidden until its respawn effect shows it, and the flag is cleared. Clearing the
// flag last makes this run once per death.
void ZelGameKeys::DeathHandOff()
{
    if (!player.deathPending)
    {
        return;
    }
    if (!tablet.openAnim->active && !tablet.closeAnim->active)
    {
        ToggleTablet(ZelPauseMenu::DeathPage);
        return;
    }
    if (!AnimationFinished(tablet.closeAnim))
    {
        return;
    }
    tablet.page = ZelPauseMenu::PausePage;
    player.Teleport(game.respawnPoint);
    game.LookAtPlayer();
    player.lifeState = LifeState::Respawning;
    player.ChangeState(PlayerForm::Solid, false, nullptr);
    // The Solid's respawn effect shows the body again.
    player.body->hidden = true;
    game.SelectMapLayer();
    player.deathPending = false;
}

// Follows the same steps as DeathHandOff with the clear page. After the tablet closes, it leaves
// for the main menu.
void ZelGameKeys::WinHandOff()
{
    if (!player.winPending)
    {
        return;
    }
    if (!tablet.openAnim->active && !tablet.closeAnim->active)
    {
        ToggleTablet(ZelPauseMenu::ClearPage);
        return;
    }
    if (!AnimationFinished(tablet.closeAnim))
    {
        return;
    }
    tablet.page = ZelPauseMenu::PausePage;
    // The next entry reloads the tile grids.
    game.loadedLevel = -1;
    GameStateManager::GetInstance()->ChangeState(ZelMainMenu::GetInstance());
    player.winPending = false;
}

void ZelGameKeys::Run()
{
    RestartStep();
    if (input.IsKeyTriggered(Vk::F11))
    {
        GameEngine::GetInstance()->ToggleFullscreen();
    }
    if (input.IsKeyTriggered(Vk::F1))
    {
        game.debugMode = !game.debugMode;
        // Leaving debug mode also closes the inspector and the collider outlines.
        if (!game.debugMode)
        {
            CloseDesignerTools();
        }
    }
    if (game.debugMode)
    {
        DebugKeys();
        DesignerKeys();
    }
    // Called every frame, in the menu level too, because it also refreshes the press count it
    // compares against.
    const bool dismiss = DismissRequested();
    if (game.level != 0)
    {
        PauseKeys(dismiss);
        FollowPauseRequest(dismiss);
        return;
    }
    if (TabletUp())
    {
        MenuLevelUnderTablet(dismiss);
        return;
    }
    if (FadeIdle())
    {
        MenuLevel();
    }
}

// A Restart click is taken once: restartPending blocks repeats and moves the tablet to its confirm
// page. The state restarts only when the close animation has finished with the request still
// pending.
void ZelGameKeys::RestartStep()
{
    Button& restart = *tablet.buttons[ZelPauseMenu::RestartButton];
    if (restart.clicked && !tablet.restartPending)
    {
        tablet.restartPending = true;
        if (tablet.page != ZelPauseMenu::ConfirmPage)
        {
            tablet.ResetButtons();
            tablet.page = ZelPauseMenu::ConfirmPage;
        }
    }
    if (tablet.restartPending && AnimationFinished(tablet.closeAnim))
    {
        tablet.restartPending = false;
        GameStateManager::GetInstance()->RestartState();
    }
}

void ZelGameKeys::DebugKeys()
{
    // Keys '0' to '5' load that level through the loading fade; a press made while a fade runs is
    // dropped.
    for (int digit = 0; digit <= kHighestDebugLevel; ++digit)
    {
        // Read during a fade too, so that a press made then is not taken for a new one afterwards.
        if (!input.IsKeyTriggered('0' + digit) || !FadeIdle())
        {
            continue;
        }
        if (digit == game.level)
        {
            game.loadedLevel = -1; // the level played is entered again, as from any other
        }
        game.level = digit;
        if (digit == 0)
        {
            game.menuScreen = ZelGameLogic::ButtonsScreen;
            // Cleared so that the wake-up from sleep runs again on the menu level.
            player.wokeUp = false;
        }
        game.HideMenuScreens();
        StartLoadingFade();
    }
    if (input.IsKeyTriggered('G'))
    {
        player.noDeath = !player.noDeath;
    }
}

void ZelGameKeys::DesignerKeys()
{
    if (input.IsKeyTriggered(kInspectorKey))
    {
        // The editor is created on first use, so GetInstance below has an instance.
        ZelLevelEditor::CreateIfMissing();
        ZelLevelEditor* editor = ZelLevelEditor::GetInstance();
        editor->debugMode = !editor->debugMode;
    }
    if (input.IsKeyTriggered(kOutlineKey))
    {
        debugDraw = !debugDraw;
    }
}

void ZelGameKeys::CloseDesignerTools()
{
    if (ZelLevelEditor::Exists())
    {
        ZelLevelEditor::GetInstance()->debugMode = false;
    }
    debugDraw = false;
}

// Until the death message's open animation has finished, the current press count is stored as the
// baseline. After that, any press changes the count and asks to dismiss: a baseline of 12 and a
// count of 13 return true.
bool ZelGameKeys::DismissRequested()
{
    if (player.lifeState != LifeState::Dead || !AnimationFinished(tablet.openAnim))
    {
        game.pressesBeforeDeathMessage = input.keyPresses;
        return false;
    }
    return input.keyPresses != game.pressesBeforeDeathMessage;
}

// Keeps two flags in step with the tablet. A finished close animation allows the next pause, and a
// finished open animation ends the pending request. Esc, Resume or a death-message dismissal then
// acts, unless the Solid is asleep.
void ZelGameKeys::PauseKeys(bool dismiss)
{
    const bool openDone = AnimationFinished(tablet.openAnim);
    if (AnimationFinished(tablet.closeAnim))
    {
        game.pauseAllowed = true;
    }
    if (openDone)
    {
        game.pauseRequested = false;
    }
    if (SolidIsAsleep())
    {
        return;
    }
    if (!dismiss && !input.IsKeyTriggered(Vk::Escape) && !tablet.buttons[ZelPauseMenu::ResumeButton]->clicked)
    {
        return;
    }
    ZelDialogueSystem::GetInstance()->Cancel();
    haltPhysics = false;
    // With the tablet open, or when the player is not a living Solid, the tablet toggles at once.
    // A living Solid first plays its pause animation, at most once until the next close allows it.
    if (openDone || player.formIndex != PlayerForm::Solid || player.lifeState != LifeState::Alive)
    {
        ToggleTablet(ZelPauseMenu::PausePage);
    }
    else if (!game.pauseRequested && game.pauseAllowed)
    {
        StartSolidPause();
    }
}

bool ZelGameKeys::TabletUp() const
{
    return tablet.openAnim->active || tablet.closeAnim->active;
}

// The menu level gets the tablet's death message and Resume handling, but not Esc.
void ZelGameKeys::MenuLevelUnderTablet(bool dismiss)
{
    // One menu on screen at a time: the level's own waits behind the tablet (it comes back as it was
    // once the tablet has closed), and a Quit question it had asked is withdrawn.
    game.HideMenuScreens();
    if (tablet.page != ZelPauseMenu::ConfirmPage)
    {
        tablet.HideConfirmation();
    }
    // The menu level is playable and its ceiling high enough for a deadly fall: its death message must
    // take a key too, and the tablet's Resume must close it as it does in a play level.
    if (dismiss || tablet.buttons[ZelPauseMenu::ResumeButton]->clicked)
    {
        haltPhysics = false;
        ToggleTablet(ZelPauseMenu::PausePage);
    }
}

// pauseAllowed stays false until a tablet close animation finishes, so a second Esc cannot start
// another pause in between.
void ZelGameKeys::StartSolidPause()
{
    PlayOnce("PlayerPause");
    player.cameraDepthOffset = kPauseCameraOffset;
    SpritesHandler* sprites = SolidSprites();
    const bool wasFlipped = sprites->currentAnimation != nullptr && sprites->currentAnimation->flipX;
    sprites->Play(kPauseAnimation);
    // The tablet sheet faces the other way from the other sheets.
    if (SpriteAnim* pause = sprites->GetAnimation(kPauseAnimation))
    {
        // If the current sheet was flipped, the pause sheet is not, and the other way round.
        pause->flipX = !wasFlipped;
        if (pause->linkedMesh != nullptr)
        {
            pause->linkedMesh->uploaded = false;
        }
    }
    game.pauseRequested = true;
    game.pauseAllowed = false;
}

// While a Solid pause is pending, the Solid is stopped and its movement loops are silenced on
// every frame. The tablet opens only when the pause animation has finished, and the animation is
// reset for the next pause.
void ZelGameKeys::FollowPauseRequest(bool dismiss)
{
    if (!game.pauseRequested)
    {
        return;
    }
    if (player.formIndex != PlayerForm::Solid || player.deathPending || dismiss ||
        player.lifeState != LifeState::Alive)
    {
        // Cancelled before any tablet opened: no close animation will come to allow the next pause.
        game.pauseRequested = false;
        game.pauseAllowed = true;
        return;
    }
    player.body->GetComponent<Transform>()->velocity.x = 0.0f;
    ZelSoundManager* sounds = ZelSoundManager::GetInstance();
    for (const char* loop : {"SolidMove", "SolidMoveMetal", "CratePush"})
    {
        sounds->Stop(loop);
    }
    SpriteAnim* pause = SolidSprites()->GetAnimation(kPauseAnimation);
    if (pause != nullptr && pause->IsFinished())
    {
        ToggleTablet(ZelPauseMenu::PausePage);
        pause->Reset();
    }
}

// Runs only with no tablet up and no fade running. Credits paging comes first, so a click that
// closes the credits is cleared from the buttons before they update this frame.
void ZelGameKeys::MenuLevel()
{
    if (game.creditsPage->active && PageCredits())
    {
        // The click that closed the page must not reach the button under the cursor.
        for (Button* button : game.menuButtons)
        {
            button->leftWasDown = true;
            button->pressBegunOver = false;
        }
    }
    if (tablet.confirmPanel->active)
    {
        return; // Quit asked: only Yes or No answers now
    }
    ShowMenuScreen();
    RunMenuButtons();
    HandleMenuClicks();
}

// Returns true only when paging moved past either end and the buttons screen was restored. With
// kFirstCreditsPage at the top row, a left click at index 0 gives -1, which leaves the credits.
bool ZelGameKeys::PageCredits()
{
    // A click on Home is Home's, not a page turn.
    if (game.menuButtons[ZelGameLogic::HomeButton]->hovered)
    {
        return false;
    }
    // The first page is the sheet's top row, the highest variant: on (left) counts down, back (right) up.
    int by = 0;
    if (input.IsKeyTriggered(Vk::LButton))
    {
        by = -1;
    }
    else if (input.IsKeyTriggered(Vk::RButton))
    {
        by = 1;
    }
    if (by == 0)
    {
        return false;
    }
    game.creditsPageIndex += by;
    if (game.creditsPageIndex < 0 || game.creditsPageIndex >= ZelGameLogic::kCreditsPages)
    {
        game.HideMenuScreens();
        game.SetMenuScreen(ZelGameLogic::ButtonsScreen);
        return true;
    }
    game.creditsPage->GetComponent<SpriteAnim>()->SetVariant(game.creditsPageIndex);
    return false;
}

// Called every frame the menu is idle. The buttons screen shows Start to Quit and the background.
// The start screen sets level 1 and begins the loading fade; MenuLevel then stops being called
// while that fade runs. The how-to-play and credits screens show their page, hints or header, and
// Home only once the menu tablet has opened.
void ZelGameKeys::ShowMenuScreen()
{
    switch (game.menuScreen)
    {
    case ZelGameLogic::ButtonsScreen:
        for (int i = ZelGameLogic::StartButton; i <= ZelGameLogic::QuitButton; ++i)
        {
            ShowButton(*game.menuButtons[i]);
        }
        game.menuBackground->SetActive(true);
        break;
    case ZelGameLogic::StartScreen:
        game.HideMenuScreens();
        game.level = 1;
        StartLoadingFade();
        break;
    case ZelGameLogic::HowToPlayScreen:
    case ZelGameLogic::CreditsScreen:
        game.menuTablet->SetActive(true);
        if (game.IsMenuTabletOpened())
        {
            GameObject* page =
                game.menuScreen == ZelGameLogic::HowToPlayScreen ? game.howToPlayPage : game.creditsPage;
            page->SetActive(true);
            game.creditsHints->SetActive(game.menuScreen == ZelGameLogic::CreditsScreen);
            game.howToPlayHeader->SetActive(game.menuScreen == ZelGameLogic::HowToPlayScreen);
            ShowButton(*game.menuButtons[ZelGameLogic::HomeButton]);
        }
        break;
    default:
        break;
    }
}

// The click sound plays once per frame however many active buttons are pressed. The hover sound
// plays only when some active button becomes hovered: hoverLatch holds it until the pointer leaves
// or the button hides.
void ZelGameKeys::RunMenuButtons()
{
    bool anyPressed = false;
    bool newHover = false;
    for (Button* button : game.menuButtons)
    {
        if (button->active)
        {
            button->Update();
            anyPressed = anyPressed || button->pressed;
        }
        if (button->active && button->hovered)
        {
            newHover = newHover || !button->hoverLatch;
            button->hoverLatch = true;
        }
        else
        {
            button->hoverLatch = false;
        }
    }
    if (anyPressed)
    {
        PlayOnce("MenuClick");
    }
    if (newHover)
    {
        PlayOnce("MenuHover");
    }
}

// Start only switches the screen; ShowMenuScreen hides the screens and loads level 1 on a later
// frame.
void ZelGameKeys::HandleMenuClicks()
{
    const auto clicked = [this](int index) { return game.menuButtons[index]->clicked; };
    if (clicked(ZelGameLogic::StartButton))
    {
        game.SetMenuScreen(ZelGameLogic::StartScreen);
    }
    if (clicked(ZelGameLogic::HowToPlayButton))
    {
        game.HideMenuScreens();
        game.SetMenuScreen(ZelGameLogic::HowToPlayScreen);
    }
    if (clicked(ZelGameLogic::CreditsButton))
    {
        game.creditsPageIndex = ZelGameLogic::kFirstCreditsPage;
        game.HideMenuScreens();
        game.creditsPage->GetComponent<SpriteAnim>()->SetVariant(game.creditsPageIndex);
        game.SetMenuScreen(ZelGameLogic::CreditsScreen);
    }
    if (clicked(ZelGameLogic::QuitButton))
    {
        // Quit only asks; the answer is handled through the tablet's confirmation, and MenuLevel
        // does nothing else while its panel is up.
        tablet.ShowConfirmation();
        ClearButton(*game.menuButtons[ZelGameLogic::QuitButton]);
    }
    if (clicked(ZelGameLogic::HomeButton))
    {
        game.HideMenuScreens();
        game.SetMenuScreen(ZelGameLogic::ButtonsScreen);
    }
}

// Asleep means the Solid's sprites report "Sleep" as the current animation name; other forms are
// never asleep.
bool ZelGameKeys::SolidIsAsleep()
{
    return player.formIndex == PlayerForm::Solid && SolidSprites()->currentName == kSleepAnimation;
}

SpritesHandler* ZelGameKeys::SolidSprites()
{
    return player.forms[PlayerForm::Solid].GetObject()->GetComponent<SpritesHandler>();
}

void ZelGameKeys::ShowButton(Button& button)
{
    button.SetActive(true);
}

void ZelGameKeys::ClearButton(Button& button)
{
    button.pressed = false;
    button.clicked = false;
    button.hovered = false;
}
