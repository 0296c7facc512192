#pragma once

namespace TestSupport
{
// Makes every case of a test binary leave the process as it found it: after each case the singletons it
// made are destroyed and the engine's and game's process-wide settings are put back, so the binary also
// runs whole, one case after another. Returns true; call once, from a static initialiser.
bool InstallProcessGuard();
} // namespace TestSupport
