#pragma once
#include "engine/core/Singleton.h"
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
// any-key flag and the wheel accumulator the window procedure writes.
class InputSystem : public Singleton<InputSystem>
{
public:
    bool IsKeyDown(int virtualKey);
    // One latch per key shared by every caller: the first poll that finds the key down after it was up.
    bool IsKeyTriggered(int virtualKey);

    std::map<unsigned, bool> keyHeld;
    std::map<unsigned, bool> keyTriggered;
    // Mouse position in client pixels, stored by the frame.
    CursorPoint cursorPoint;
    GameObject* cursorObject = nullptr;
    bool anyKeyDown = false;
    float wheelDelta = 0.0f;
};
} // namespace KestrelEngine
