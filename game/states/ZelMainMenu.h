#pragma once
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"

namespace KestrelEngine
{
class GameObject;
} // namespace KestrelEngine

// The title screen: one full-window looping animation with its own music. Holding any key fades into
// the game; E opens the tile-map editor instead.
class ZelMainMenu : public KestrelEngine::GameState, public KestrelEngine::Singleton<ZelMainMenu>
{
public:
    static constexpr int kEditorKey = 'E';

    ZelMainMenu();

    void Load() override;
    void Unload() override {}
    void Init() override;
    void Free() override;
    void Update() override;
    void Draw() override {}
    void DrawUI() override {}

    // Belongs to the entity manager; shown again each time the menu is entered.
    KestrelEngine::GameObject* menuObject = nullptr;
};
