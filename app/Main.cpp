/*
 * Registers the game's hooks first, then runs the engine and returns its exit status.
 */
#include "engine/core/EntryPoint.h"
#include "game/states/GameRegistration.h"

int main()
{
    RegisterGameHooks();
    return KestrelEngine::RunEngine();
}
