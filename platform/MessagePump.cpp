#include "platform/MessagePump.h"
#include "platform/EventTranslator.h"
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <vector>

namespace Platform
{
bool MessagePump::Peek(Message& out)
{
    if (queue.empty())
    {
        DrainSdl();
    }
    if (queue.empty())
    {
        return false;
    }
    out = queue.front();
    queue.pop_front();
    return true;
}

void MessagePump::Post(const Message& message)
{
    queue.push_back(message);
}

void MessagePump::PostQuit(int exitCode)
{
    queue.push_back({MessageType::Quit, exitCode, 0});
}

void MessagePump::DrainSdl()
{
    std::vector<Message> translated;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        TranslateEvent(event, translated);
        UpdateCapture();
    }
    queue.insert(queue.end(), translated.begin(), translated.end());
}

// Keeps button-up events coming while a drag leaves the window.
void MessagePump::UpdateCapture()
{
    const bool held = AnyMouseButtonDown();
    if (held != captured)
    {
        SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
        captured = held;
    }
}
} // namespace Platform
