/*
 * Delays a key's release that comes before any frame has seen its press. Hold marks presses per
 * frame and parks such releases, and every later event of that key, in held. FrameRan clears both
 * marks and moves held to ready for TakeReady.
 */
#include "platform/ShortPressHold.h"
#include "platform/EventTranslator.h"
#include <utility>

namespace Platform
{
bool ShortPressHold::Hold(const SDL_Event& event)
{
    bool down = false;
    const int key = KeyOfEvent(event, down);
    if (key <= 0 || key >= 256)
    {
        return false;
    }
    if (waiting[key] || (!down && pressedSinceFrame[key]))
    {
        waiting[key] = true;
        held.push_back(event);
        return true;
    }
    if (down)
    {
        pressedSinceFrame[key] = true;
    }
    return false;
}

void ShortPressHold::FrameRan()
{
    pressedSinceFrame.reset();
    waiting.reset();
    ready.insert(ready.end(), held.begin(), held.end());
    held.clear();
}

std::vector<SDL_Event> ShortPressHold::TakeReady()
{
    return std::exchange(ready, {});
}
} // namespace Platform
