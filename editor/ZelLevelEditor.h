#pragma once
#include "engine/core/Singleton.h"
#include "engine/math/Vec3.h"
#include <vector>

namespace KestrelEngine
{
class GameObject;
}

// The level editor of the main game state: made the first time that state runs a frame, it sets the
// editor GUI's look once. With the debug mode on it lists the current level's objects and shows the
// inspector panels of the one chosen, from the list or by a click on it in the world.
class ZelLevelEditor : public KestrelEngine::Singleton<ZelLevelEditor>
{
public:
    ZelLevelEditor();

    // Makes the editor unless it exists (a second entry into the game state keeps the user's style).
    static void CreateIfMissing();

    // Once per frame, inside the GUI frame, by whoever owns the level: the "Inspector" window with the
    // objects by archetype name and the chosen object's panels; a click in the world (not on a GUI
    // window) chooses the object under the mouse. Nothing unless debugMode is set.
    void ShowInspectors(const std::vector<KestrelEngine::GameObject*>& objects);
    // The object's panels in component order. A panel that removed its component returns false: the
    // component list has changed under the walk, so it stops there (the rest show next frame).
    static bool InspectComponents(KestrelEngine::GameObject& object);
    // The active object drawn under a mouse point (pixels from the window centre, y up) seen through
    // the camera at cameraPosition, among those at the camera's resting depth; the smallest when several
    // hold the point, null when none does.
    static KestrelEngine::GameObject* ObjectAt(const std::vector<KestrelEngine::GameObject*>& objects,
                                               const KestrelEngine::Vec3& mouse,
                                               const KestrelEngine::Vec3& cameraPosition);
    // Chooses the object (null: none); an object that leaves the list (another level) is let go.
    void Select(KestrelEngine::GameObject* object) { selected = object; }
    KestrelEngine::GameObject* Selected() const { return selected; }

    int timerId = -1;
    bool debugMode = false;

private:
    void ListObjects(const std::vector<KestrelEngine::GameObject*>& objects);
    void PickInWorld(const std::vector<KestrelEngine::GameObject*>& objects);

    KestrelEngine::GameObject* selected = nullptr;
};
