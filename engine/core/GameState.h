#pragma once
#include <string>

namespace KestrelEngine
{
// Base of the program's states (splash, menu, game, scenes, editor). Concrete states derive from
// GameState first and Singleton<T> second.
class GameState
{
public:
    GameState();
    virtual ~GameState() = default;

    virtual void Load() = 0;
    virtual void Unload() = 0;
    virtual void Init() = 0;
    virtual void Free() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void DrawUI() = 0;
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    // Overridden only by the main game state; the frame creates the level editor through it.
    virtual void CreateEditor() {}
    virtual void Pause() {}
    virtual void Resume() {}

    int id;
    std::string name = "Default";
    bool paused = false;
    bool loaded = false;
};

// Numbers the states in construction order, from 0.
extern int stateCounter;
} // namespace KestrelEngine
