// The game window under a real X server, as a busy machine closes it.
#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) must come after the test framework's own names.
#include "platform/MessagePump.h"
#include "platform/Window.h"
#include "support/XvfbServer.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <memory>

namespace
{
void PumpFor(Platform::MessagePump& pump, int passes)
{
    Platform::Message message;
    for (int i = 0; i < passes; ++i)
    {
        SDL_Delay(10);
        while (pump.Peek(message))
        {
        }
    }
}

// Errors that reached the handler in place before the window was made.
int errorsSeenBefore = 0;
int CountError(Display*, XErrorEvent*)
{
    ++errorsSeenBefore;
    return 0;
}

// SDL wakes its event wait with an event sent to the window over a connection of its own. Closed on a busy
// machine, the window can be gone before the server gets to such a send: that BadWindow must not end the
// program (Xlib's default handler exits with status 1), while other errors still reach the handler that
// was there before.
TEST(WindowCloseTest, AWakeUpSentToTheClosedWindowEndsNothing)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    XErrorHandler before = XSetErrorHandler(CountError);
    errorsSeenBefore = 0;
    auto window = std::make_unique<Platform::Window>();
    ASSERT_TRUE(window->Create("Tidewell", "VHARBOR", 1280, 720)) << window->LastError();
    window->Show();
    Platform::MessagePump pump;
    PumpFor(pump, 3);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window->Native(), &info));
    const Window gone = info.info.x11.window;
    window->Destroy(pump);
    PumpFor(pump, 3);

    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XEvent wakeUp{};
    wakeUp.xclient.type = ClientMessage;
    wakeUp.xclient.window = gone;
    wakeUp.xclient.format = 32;
    XSendEvent(other, gone, False, NoEventMask, &wakeUp);
    XSync(other, False);
    EXPECT_EQ(errorsSeenBefore, 0) << "the late wake-up was reported";
    XDestroyWindow(other, gone);
    XSync(other, False);
    EXPECT_EQ(errorsSeenBefore, 1) << "another error went unreported";
    XCloseDisplay(other);
    // SDL's video puts back the handler it found when it quits and closes its connections: the handler
    // that drops the late wake-up must be the one it found, and the one from before comes back after.
    window.reset();
    EXPECT_EQ(XSetErrorHandler(before), CountError) << "the handlers were not put back in order";
}
} // namespace
