/*
 * Sets up the windowed game once and leaves error set at the first step that fails. It opens the
 * screen, hands its window and context to the engine, initialises the engine and enters the main
 * game state. Enter restarts that state on a level at spawn index 0 and runs kSettleFrames frames.
 * Frame steps once and waits for GL.
 */
#include "bench/WindowedBenchGame.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include <GL/glew.h>

using namespace KestrelEngine;
namespace fs = std::filesystem;

namespace
{
constexpr int kSettleFrames = 30;
} // namespace

WindowedBenchGame::WindowedBenchGame(const std::string& tag, const fs::path& extraGameData)
    : BenchGame(BuiltResources(), tag, extraGameData)
{
    error = screen.Open();
    if (!error.empty())
    {
        return;
    }
    GameEngine* engine = GameEngine::GetInstance();
    engine->window = &screen.window;
    engine->context = &screen.context;
    engine->Init();
    if (engine->graphicsFailed)
    {
        error = "no OpenGL";
        return;
    }
    GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
}

void WindowedBenchGame::Enter(int level)
{
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    game->level = level;
    game->player->spawnIndex = 0;
    GameStateManager::GetInstance()->RestartState();
    for (int i = 0; i < kSettleFrames; ++i)
    {
        Frame();
    }
}

void WindowedBenchGame::Frame()
{
    Step();
    glFinish();
}
