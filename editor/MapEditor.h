#pragma once
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"

// The tile-map editor state.
class MapEditor : public KestrelEngine::GameState, public KestrelEngine::Singleton<MapEditor>
{
public:
    MapEditor();
    void Load() override {}
    void Unload() override {}
    void Init() override {}
    void Free() override {}
    void Update() override {}
    void Draw() override {}
    void DrawUI() override {}
};
