#pragma once
#include "engine/core/Singleton.h"
#include <vector>

namespace KestrelEngine
{
class GameObject;
class GameState;

// Full-window overlays (0 black, 1 white, 2 loading picture) that fade in, change the game state at
// full opacity and fade out again. Game states start transitions; the frame runs Step once per frame.
class FadeSystem : public Singleton<FadeSystem>
{
public:
    static constexpr int kFadingIn = 0;
    static constexpr int kFadingOut = 1;
    static constexpr int kIdle = 2;

    // Makes the three overlays (inactive, transparent) and re-sorts the entities by depth.
    FadeSystem();

    // Mode 0 fades the overlay in from transparent and changes to next (may be null) once opaque; any
    // other mode makes it opaque, changes state at once and fades it out. An index outside the
    // overlay list keeps the current overlay.
    void StartFade(GameState* next, int overlayIndex, float fadeSpeed, int fadeMode);
    // One frame of the running transition. The state changes on the first step that finds the overlay
    // already opaque, so the frame that made it opaque still shows the old state under it.
    void Step();

    // Index = overlay number; the objects belong to the entity manager.
    std::vector<GameObject*> overlays;
    int currentOverlay = 0;
    int mode = kIdle;
    // Alpha units per second.
    float speed = 2.0f;
    // Entered when the overlay becomes opaque; not owned, not cleared.
    GameState* pendingState = nullptr;
};
} // namespace KestrelEngine
