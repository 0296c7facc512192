#pragma once
#include "engine/core/Singleton.h"

namespace KestrelEngine
{
class GameState;

// Holds the one current state; does not own the states (they are singletons).
class GameStateManager : public Singleton<GameStateManager>
{
public:
    void ChangeState(GameState* target);
    void RestartState();

    GameState* currentState = nullptr;
};
} // namespace KestrelEngine
