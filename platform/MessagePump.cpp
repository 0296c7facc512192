/*
 * Feeds the program's message queue from SDL. On demand it translates waiting events, passing each
 * through a short-press hold that may defer it, and appends the results behind any messages the
 * program posted. It also turns a pending close signal into a Close message and captures the mouse
 * while a button is held.
 */
#include "platform/MessagePump.h"
#include "platform/CloseSignals.h"
#include "platform/EventTranslator.h"
#include "platform/ShortPressHold.h"
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace Platform
{
namespace
{
// A signal does not wake a wait on the event queue: an open-ended wait looks for a close request this
// often.
constexpr int kCloseSignalCheckMs = 100;
} // namespace

MessagePump::MessagePump() : hold(std::make_unique<ShortPressHold>()) {}

MessagePump::~MessagePump() = default;

bool MessagePump::Peek(Message& out)
{
    // SDL is drained only when nothing is queued, so posted messages go out before newer SDL
    // input.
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

void MessagePump::PostReleaseAll()
{
    std::vector<Message> releases;
    ReleaseAllKeys(releases);
    queue.insert(queue.end(), releases.begin(), releases.end());
    UpdateCapture();
}

void MessagePump::FrameRan()
{
    hold->FrameRan();
}

void MessagePump::WaitForMessage(double timeoutMs)
{
    if (!queue.empty() || hold->HasReady())
    {
        return;
    }
    if (timeoutMs < 0.0)
    {
        // The null pointer leaves the event on SDL's queue; the loop wakes every 100 ms to look
        // for a close signal.
        while (!CloseSignalPending() && SDL_WaitEventTimeout(nullptr, kCloseSignalCheckMs) == 0)
        {
        }
        return;
    }
    // Whole milliseconds on the event queue, the rest of the time (under 1 ms) asleep.
    const double whole = std::floor(timeoutMs);
    // Example: 16.4 ms waits up to 16 ms for an event and, if none comes, sleeps the last 0.4 ms.
    // A timeout under 1 ms skips the queue wait.
    if (whole >= 1.0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(whole)) == 1)
    {
        return;
    }
    const double rest = timeoutMs - whole;
    if (rest > 0.0)
    {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
    }
}

void MessagePump::DrainSdl()
{
    std::vector<Message> translated;
    // Deferred events go first, so they keep their place ahead of events polled now.
    for (const SDL_Event& event : hold->TakeReady())
    {
        Deliver(event, translated);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        Deliver(event, translated);
    }
    if (TakeCloseSignal())
    {
        translated.push_back({MessageType::Close, 0, 0});
    }
    queue.insert(queue.end(), translated.begin(), translated.end());
}

void MessagePump::Deliver(const SDL_Event& event, std::vector<Message>& translated)
{
    if (hold->Hold(event))
    {
        return;
    }
    TranslateEvent(event, translated);
    UpdateCapture();
}

// Keeps button-up events coming while a drag leaves the window.
void MessagePump::UpdateCapture()
{
    // SDL is called only when the held state changes.
    const bool held = AnyMouseButtonDown();
    if (held != captured)
    {
        SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
        captured = held;
    }
}
} // namespace Platform
