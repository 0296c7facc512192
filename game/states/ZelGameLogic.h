#pragma once
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"

// The main game state. For now a stand-in: the menu's fade and the editor's F3 lead here, it makes the
// level editor on its first frame, and it shows an empty level.
class ZelGameLogic : public KestrelEngine::GameState, public KestrelEngine::Singleton<ZelGameLogic>
{
public:
    ZelGameLogic();
    void Load() override {}
    void Unload() override {}
    void Init() override;
    void Free() override {}
    void Update() override {}
    void Draw() override {}
    void DrawUI() override {}
    void CreateEditor() override;

    // The current level index.
    int level = 0;
    // The player's body stays inactive at the start of levels 1 and 2 until this is cleared.
    bool introHidden = false;
};
