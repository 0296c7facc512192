#pragma once
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"

// The first state until the splash screen exists: the frame clears the screen and nothing else happens.
class ZelBlankState : public KestrelEngine::GameState, public KestrelEngine::Singleton<ZelBlankState>
{
public:
    ZelBlankState() { name = "Blank state"; }
    void Load() override {}
    void Unload() override {}
    void Init() override {}
    void Free() override {}
    void Update() override {}
    void Draw() override {}
    void DrawUI() override {}
};
