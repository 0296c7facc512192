#pragma once

namespace Platform
{
// Mouse position in client pixels (top-left origin), as of the messages drained so far.
void GetCursorClientPos(int& x, int& y);
void SetCursorClientPos(int x, int y); // written by event translation; tests may set it
void ShowSystemCursor(bool show);
} // namespace Platform
