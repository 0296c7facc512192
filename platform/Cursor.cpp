/*
 * Stores the client-area cursor position as two plain values that are set and read directly, and
 * passes cursor visibility on to SDL.
 */
#include "platform/Cursor.h"
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

namespace Platform
{
namespace
{
int cursorX = 0;
int cursorY = 0;
} // namespace

void GetCursorClientPos(int& x, int& y)
{
    x = cursorX;
    y = cursorY;
}

void SetCursorClientPos(int x, int y)
{
    cursorX = x;
    cursorY = y;
}

void ShowSystemCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
} // namespace Platform
