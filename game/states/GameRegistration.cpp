/*
 * Makes the engine start on the splash screen state.
 */
#include "game/states/GameRegistration.h"
#include "engine/core/GameEngine.h"
#include "game/states/ZelSplashScreen.h"

void RegisterGameHooks()
{
    KestrelEngine::GameEngine::SetFirstStateHook([] { return ZelSplashScreen::GetInstance(); });
}
