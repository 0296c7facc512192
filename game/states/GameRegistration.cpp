#include "game/states/GameRegistration.h"
#include "engine/core/GameEngine.h"
#include "game/states/ZelBlankState.h"

void RegisterGameHooks()
{
    KestrelEngine::GameEngine::SetFirstStateHook([] { return ZelBlankState::GetInstance(); });
}
