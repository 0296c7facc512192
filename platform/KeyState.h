#pragma once

namespace Platform
{
// Whether a virtual key (or mouse button 1/2/4) is down, as of the messages drained so far.
bool IsKeyDown(int virtualKey);

// Written by the event translation; tests may set keys directly.
void SetKeyDown(int virtualKey, bool down);
void ClearKeyStates();
} // namespace Platform
