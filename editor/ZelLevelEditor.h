#pragma once
#include "engine/core/Singleton.h"

// The level editor of the main game state: made the first time that state runs a frame, it sets the
// editor GUI's look once. With the debug mode on it shows the inspector panels of the current level.
class ZelLevelEditor : public KestrelEngine::Singleton<ZelLevelEditor>
{
public:
    ZelLevelEditor();

    // Makes the editor unless it exists (a second entry into the game state keeps the user's style).
    static void CreateIfMissing();

    int timerId = -1;
};
