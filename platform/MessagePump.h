#pragma once
#include "platform/Message.h"
#include <deque>
#include <memory>
#include <vector>

union SDL_Event;

namespace Platform
{
class ShortPressHold;

// The window's message queue: SDL events are drained and translated on demand; messages posted by
// the program (Destroy, Quit) are delivered in order with them. A key or button released before any
// frame saw it pressed has its release delivered after the next frame (see FrameRan).
class MessagePump
{
public:
    MessagePump();
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // Next message, or false when the queue is empty (never waits).
    bool Peek(Message& out);
    void Post(const Message& message);
    void PostQuit(int exitCode);
    // Posts the release of every key and button still down (a modal box took their key-ups).
    void PostReleaseAll();

    // A frame has run: releases held back for it may now be delivered.
    void FrameRan();
    // Sleeps until a message can be delivered or timeoutMs has passed; a negative timeout waits for a
    // message (or a close signal) only. Returns at once when one is already waiting. A close signal
    // (SIGINT, SIGTERM) is delivered as the Close message the window's close button sends.
    void WaitForMessage(double timeoutMs);

private:
    void DrainSdl();
    void Deliver(const SDL_Event& event, std::vector<Message>& translated);
    void UpdateCapture();
    std::deque<Message> queue;
    std::unique_ptr<ShortPressHold> hold;
    bool captured = false;
};
} // namespace Platform
