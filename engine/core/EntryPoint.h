#pragma once

namespace KestrelEngine
{
// The program: makes the window from the configured size, runs the message loop one engine frame per
// pass, then shuts everything down. Returns the exit status (non-zero when the window or OpenGL cannot
// start).
int RunEngine();

// The exit walk: every registered singleton in creation order, a game state unloaded before it is
// destroyed. The registry is empty afterwards.
void DestroySingletons();
} // namespace KestrelEngine
