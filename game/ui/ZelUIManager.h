#pragma once
#include "engine/core/Singleton.h"

class ZelPauseMenu;
class ZelStateUI;

// The main game state's interface: the matter-state bar and the pause tablet, built once and reused
// on every entry into the state.
class ZelUIManager : public KestrelEngine::Singleton<ZelUIManager>
{
public:
    // Builds the bar and the tablet (owned by the factory). Once, from the game state's Load.
    void Init();
    // Closes the tablet when it is open or closing, else opens it on the page.
    void ToggleMenu(int page);
    // Hides the bar and closes the tablet; on leaving the game state.
    void HideAll();

    ZelStateUI* stateUI = nullptr;
    ZelPauseMenu* pauseMenu = nullptr;
};
