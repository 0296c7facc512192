#pragma once
#include "engine/core/Singleton.h"
#include "engine/math/Vec3.h"
#include <map>

namespace KestrelEngine
{
class GameObject;

struct CursorPoint
{
    int x = 0;
    int y = 0;
};

// Key held / newly pressed queries over the platform key table, the mouse in centred y-up pixels, the
// any-key flag and the wheel accumulator the window procedure writes, and the drawn mouse cursor.
class InputSystem : public Singleton<InputSystem>
{
public:
    // Makes the cursor object: a hidden 12 x 22 screen-space quad the frame places and draws last.
    InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // While the GUI wants the keyboard (ImguiManager::WantsKeyboard) every key but the mouse buttons reads
    // as up: what is typed into a field or a focused GUI window is not also a game key.
    bool IsKeyDown(int virtualKey);
    // One latch per key shared by every caller: the first poll that finds the key down after it was up.
    bool IsKeyTriggered(int virtualKey);
    static bool KeyboardTaken(int virtualKey);

    // The mouse in window-centred pixels of the configured size, right and up positive, z 0. In full
    // screen the client area is larger than the configured size and the picture is stretched over it,
    // so the client point is scaled back first.
    Vec3 GetMousePosition() const;
    // The same point with x and y negated.
    Vec3 GetMousePositionNegated() const;

    // The mapping itself: client pixel (top-left origin) of a clientWidth x clientHeight area showing a
    // configuredWidth x configuredHeight picture, to centred y-up configured pixels.
    static Vec3 MapClientPoint(CursorPoint client, int configuredWidth, int configuredHeight, int clientWidth,
                               int clientHeight);

    std::map<unsigned, bool> keyHeld;
    std::map<unsigned, bool> keyTriggered;
    // Mouse position in client pixels, stored by the frame.
    CursorPoint cursorPoint;
    // Owned by the entity manager.
    GameObject* cursorObject = nullptr;
    bool anyKeyDown = false;
    // Keys that went down, counted by the window procedure as the any-key flag is set, auto-repeats
    // left out: a place that must see a key pressed after some moment compares it with the count then.
    unsigned keyPresses = 0;
    float wheelDelta = 0.0f;
};
} // namespace KestrelEngine
