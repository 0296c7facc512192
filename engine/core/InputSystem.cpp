#include "engine/core/InputSystem.h"
#include "platform/KeyState.h"

namespace KestrelEngine
{
bool InputSystem::IsKeyDown(int virtualKey)
{
    bool& held = keyHeld[static_cast<unsigned>(virtualKey)];
    held = Platform::IsKeyDown(virtualKey);
    return held;
}

bool InputSystem::IsKeyTriggered(int virtualKey)
{
    bool& latch = keyTriggered[static_cast<unsigned>(virtualKey)];
    if (Platform::IsKeyDown(virtualKey))
    {
        if (!latch)
        {
            latch = true;
            return true;
        }
        return false;
    }
    latch = false;
    return false;
}
} // namespace KestrelEngine
