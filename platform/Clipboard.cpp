/*
 * Sends clipboard text to SDL while video is initialized, and otherwise to a process-local string,
 * which also takes any text SDL refused to set.
 */
#include "platform/Clipboard.h"
#include <SDL2/SDL.h>

namespace Platform
{
namespace
{
std::string& LocalClipboard()
{
    static std::string text;
    return text;
}
} // namespace

void SetClipboardText(const std::string& text)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0)
    {
        LocalClipboard() = text;
    }
}

std::string GetClipboardText()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return LocalClipboard();
    }
    char* text = SDL_GetClipboardText();
    // A null reply from SDL reads as empty text.
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}
} // namespace Platform
