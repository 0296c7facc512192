#pragma once
#include "platform/Message.h"
#include <vector>

union SDL_Event;

namespace Platform
{
// Turns one SDL event into zero or more messages, updating the key-state table and the cursor
// position as it goes. Pure apart from those two tables, so tests feed it synthetic events.
void TranslateEvent(const SDL_Event& event, std::vector<Message>& out);

// The virtual-key code of an SDL key (0 when it has none).
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);

// Alt+"?" and Alt+"/" become Command(104); returns true and fills command when it translated.
bool TranslateAccelerator(const Message& message, Message& command);

// The key-table code of a key or mouse-button event (0 for other events); down tells press from release.
int KeyOfEvent(const SDL_Event& event, bool& down);

// Every key and button still down goes up, with the messages it would have sent (focus went elsewhere,
// so the real key-ups will not come to us).
void ReleaseAllKeys(std::vector<Message>& out);

// Whether any mouse button is held, as of the events translated so far (the pump captures the mouse
// while one is).
bool AnyMouseButtonDown();

// Forgets the focus the window events reported (tests start from a clean translator).
void ResetTranslatorState();
} // namespace Platform
