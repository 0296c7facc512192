#pragma once

namespace KestrelEngine
{
class Button;
class InputSystem;
class SpritesHandler;
} // namespace KestrelEngine
class ZelGameLogic;
class ZelPauseMenu;
class ZelPlayer;

// What the main game state does each frame with keys and menus: the tablet's Restart, full screen, the
// debug keys, pausing and resuming with Esc (the Solid plays its own pause animation first), dismissing
// the death message, and the level-0 menu with its credits pages. Also the two hand-offs that follow the
// player's update: a finished death opens the death message and respawns once it has closed, a win opens
// the clear message and returns to the main menu once it has closed.
class ZelGameKeys
{
public:
    explicit ZelGameKeys(ZelGameLogic& game);

    // Death hand-off, then win hand-off.
    void RunHandOffs();
    // The game keys, once per frame after the hand-offs.
    void Run();
    // Turning the test keys off takes the inspector window and the collider outlines away.
    static void CloseDesignerTools();

private:
    void DeathHandOff();
    void WinHandOff();
    void RestartStep();
    void DebugKeys();
    // F2 shows or hides the inspector window, F4 the collider outlines.
    void DesignerKeys();
    // A key gone down while dead since the death message was last seen not yet fully open.
    bool DismissRequested();
    void PauseKeys(bool dismiss);
    void StartSolidPause();
    // The pause tablet is opening, open or closing.
    bool TabletUp() const;
    // The menu level while the tablet is up: its death message closes on any key or Resume.
    void MenuLevelUnderTablet(bool dismiss);
    void FollowPauseRequest(bool dismiss);
    void MenuLevel();
    // The left mouse button turns to the next page, the right one back; past either end the buttons come
    // back. True when a click closed the page.
    bool PageCredits();
    void ShowMenuScreen();
    void RunMenuButtons();
    void HandleMenuClicks();

    bool SolidIsAsleep();
    KestrelEngine::SpritesHandler* SolidSprites();
    static void ShowButton(KestrelEngine::Button& button);
    static void ClearButton(KestrelEngine::Button& button);

    ZelGameLogic& game;
    ZelPlayer& player;
    ZelPauseMenu& tablet;
    KestrelEngine::InputSystem& input;
};
