#pragma once
#include "engine/core/Singleton.h"
#include <vector>

namespace KestrelEngine
{
class GameObject;
}

// The level editor of the main game state: made the first time that state runs a frame, it sets the
// editor GUI's look once. With the debug mode on it shows the inspector panels of the current level.
class ZelLevelEditor : public KestrelEngine::Singleton<ZelLevelEditor>
{
public:
    ZelLevelEditor();

    // Makes the editor unless it exists (a second entry into the game state keeps the user's style).
    static void CreateIfMissing();

    // Once per frame, inside the GUI frame, by whoever owns the level: one "Inspector" window with a
    // section per object holding its components' panels. Nothing unless debugMode is set.
    void ShowInspectors(const std::vector<KestrelEngine::GameObject*>& objects);
    // The object's panels in component order. A panel that removed its component returns false: the
    // component list has changed under the walk, so it stops there (the rest show next frame).
    static bool InspectComponents(KestrelEngine::GameObject& object);

    int timerId = -1;
    bool debugMode = false;
};
