/*
 * Keeps one down flag per virtual-key code 0-255; reads outside that range return up, and writes
 * there are ignored.
 */
#include "platform/KeyState.h"
#include <array>

namespace Platform
{
namespace
{
std::array<bool, 256> keys{};
}

bool IsKeyDown(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 256 && keys[virtualKey];
}

void SetKeyDown(int virtualKey, bool down)
{
    if (virtualKey >= 0 && virtualKey < 256)
    {
        keys[virtualKey] = down;
    }
}

void ClearKeyStates()
{
    keys.fill(false);
}
} // namespace Platform
