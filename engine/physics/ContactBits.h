#pragma once

namespace KestrelEngine
{
// Sides of a body that touch something, as stored in bodies and returned by every contact test.
inline constexpr int kContactLeft = 1;
inline constexpr int kContactRight = 2;
inline constexpr int kContactTop = 4;
// The body stands on something.
inline constexpr int kContactBottom = 8;
} // namespace KestrelEngine
