/*
 * Gives each state an id from a shared counter.
 */
#include "engine/core/GameState.h"

namespace KestrelEngine
{
int stateCounter = 0;

GameState::GameState() : id(stateCounter++) {}
} // namespace KestrelEngine
