#pragma once
#include <cstdint>
#include <string>

class ZelGameLogic;

namespace Fuzz
{
// The main game state as the level runner builds it, headless, in the sandbox: the shipped level data,
// archetypes and tree files, the test levels of tests/game/states/levels, stand-in sounds, 50 FPS with a
// clock that moves 20 ms a frame (one fixed step each), the platform generator seeded. It is built once
// (the menu level's load is the slow part) and used by every input after; Rebuild starts over, which
// the harnesses that add levels do now and then to keep the memory bounded.
class FuzzGame
{
public:
    static FuzzGame& Get();

    // Restarts the state on level n at spawn point "p" + spawn; from another state (cut scene, end scene)
    // the main game state is entered again, as their fades do.
    void EnterLevel(int n, int spawn = 0);
    // One engine frame, the clock moved one frame on first.
    void Frame();
    // A key as the message loop delivers it: the window message and the key table.
    static void Key(int virtualKey, bool down);
    // Every key up, no pause, the level-0 menu screen, the engine running: what one input leaves behind
    // is not carried into the next.
    void ClearInput();
    // A level number no input has used yet (its files are written by the caller).
    int NewLevel();
    // A new level of the test level's layers with the given level data, entered, played a few frames,
    // entered again (the revisit puts the objects back) and played again. mapData empty: the test
    // level's own map data.
    void PlayNewLevel(const std::string& levelData, const std::string& mapData = "");
    void Rebuild();
    // Whether the game was built more than `inputs` levels ago; then Rebuild.
    void RebuildAfter(int inputs);

    ZelGameLogic* game = nullptr;

private:
    FuzzGame();
    void Build();

    uint32_t now = 1000;
    // The engine generation the game was built in.
    int builtIn = -1;
    int nextLevel = 100;
    int levelsSinceBuild = 0;
};
} // namespace Fuzz
