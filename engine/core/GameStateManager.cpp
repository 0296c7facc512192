/*
 * Switches and restarts the current state. The outgoing state is freed; a paused incoming state is
 * only resumed; any other is loaded once and then initialised inside a texture batch.
 */
#include "engine/core/GameStateManager.h"
#include "engine/core/DebugManager.h"
#include "engine/core/GameState.h"
#include "engine/graphics/TextureBatch.h"

namespace KestrelEngine
{
void GameStateManager::ChangeState(GameState* target)
{
    DebugManager* debug = DebugManager::GetInstance();
    // A null target is ignored and the current state stays.
    if (target == nullptr)
    {
        return;
    }
    if (currentState != nullptr)
    {
        debug->Print("States changing, exiting state: " + currentState->name);
        // Clearing paused first means the next ChangeState back to this state initialises it again
        // rather than resuming it.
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
        // The images the state asks for are decoded side by side while it builds itself.
        const TextureBatch batch;
        // loaded is never cleared here, so Load runs once per state and later entries only Init.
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
    // A restart frees and initialises again without Unload or Load, so loaded assets are kept.
    currentState->Free();
    {
        const TextureBatch batch;
        currentState->Init();
    }
    currentState->paused = false;
}
} // namespace KestrelEngine
