#include "engine/core/GameStateManager.h"
#include "engine/core/DebugManager.h"
#include "engine/core/GameState.h"

namespace KestrelEngine
{
void GameStateManager::ChangeState(GameState* target)
{
    DebugManager* debug = DebugManager::GetInstance();
    if (target == nullptr)
    {
        return;
    }
    if (currentState != nullptr)
    {
        debug->Print("States changing, exiting state: " + currentState->name);
        currentState->paused = false;
        currentState->Free();
    }
    currentState = target;
    if (target->paused)
    {
        target->Resume();
        debug->Print("States changing, resuming state: " + target->name);
    }
    else
    {
        if (!target->loaded)
        {
            target->Load();
            target->loaded = true;
        }
        target->Init();
    }
    currentState->paused = false;
}

void GameStateManager::RestartState()
{
    if (currentState == nullptr)
    {
        return;
    }
    DebugManager::GetInstance()->Print("Restarting state " + currentState->name);
    currentState->Free();
    currentState->Init();
    currentState->paused = false;
}
} // namespace KestrelEngine
