#pragma once
#include <SDL2/SDL_events.h>
#include <bitset>
#include <vector>

namespace Platform
{
// Keeps a release that follows a press before any frame has run until the next frame, so every reader
// of the key table, the GUI and the press latches sees a quick tap or click down for one frame. Later
// events of a held key wait behind its release; other keys go on.
class ShortPressHold
{
public:
    // True when the event has to wait (it is kept, in order, until after the next frame).
    bool Hold(const SDL_Event& event);
    // A frame has run: what was held may be delivered, and new presses count from here.
    void FrameRan();
    // Events that may be delivered now, in the order they came; the list is emptied.
    std::vector<SDL_Event> TakeReady();
    bool HasReady() const { return !ready.empty(); }

private:
    std::vector<SDL_Event> held;
    std::vector<SDL_Event> ready;
    std::bitset<256> pressedSinceFrame;
    std::bitset<256> waiting;
};
} // namespace Platform
