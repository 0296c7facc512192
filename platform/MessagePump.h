#pragma once
#include "platform/Message.h"
#include <deque>

namespace Platform
{
// The window's message queue: SDL events are drained and translated on demand; messages posted by
// the program (Destroy, Quit) are delivered in order with them.
class MessagePump
{
public:
    // Next message, or false when the queue is empty (never waits).
    bool Peek(Message& out);
    void Post(const Message& message);
    void PostQuit(int exitCode);

private:
    void DrainSdl();
    void UpdateCapture();
    std::deque<Message> queue;
    bool captured = false;
};
} // namespace Platform
