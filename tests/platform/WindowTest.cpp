#include "platform/Window.h"
#include "platform/CloseSignals.h"
#include "platform/EventTranslator.h"
#include "platform/MessagePump.h"
#include "support/XvfbServer.h"
#include <SDL2/SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace
{
// Output of a shell command (for looking at the window from outside, as the desktop sees it).
std::string RunCommand(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
        {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

// Lets SDL see the X server's replies to what the window asked for.
void PumpFor(MessagePump& pump, int passes)
{
    Message message;
    for (int i = 0; i < passes; ++i)
    {
        SDL_Delay(10);
        while (pump.Peek(message))
        {
        }
    }
}

TEST(WindowTest, CreatesTheGameWindowUnderX11)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    Window window;
    ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1280, 720)) << window.LastError();
    window.Show();
    MessagePump pump;
    PumpFor(pump, 5);

    int width = 0;
    int height = 0;
    window.GetClientSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    const Uint32 flags = SDL_GetWindowFlags(window.Native());
    EXPECT_EQ(flags & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(flags & SDL_WINDOW_OPENGL, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(window.Native()), "Tidewell");

    const std::string wmClass =
        RunCommand("xprop -display " + xvfb.Display() + " -name Tidewell WM_CLASS 2>&1");
    EXPECT_NE(wmClass.find("\"VHARBOR\""), std::string::npos) << wmClass;
    const std::string geometry = RunCommand("xwininfo -display " + xvfb.Display() + " -name Tidewell 2>&1");
    EXPECT_NE(geometry.find("Width: 1280"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: 720"), std::string::npos) << geometry;
    const std::string icon =
        RunCommand("xprop -display " + xvfb.Display() + " -name Tidewell _NET_WM_ICON 2>&1");
    EXPECT_NE(icon.find("32 x 32"), std::string::npos) << icon.substr(0, 200);
}

TEST(WindowTest, LeavingFullScreenRestoresTheWindowedPlacement)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    Window window;
    ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1280, 720)) << window.LastError();
    window.Show();
    MessagePump pump;
    PumpFor(pump, 5);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window.Native(), &x, &y);

    window.SetFullscreen(true);
    PumpFor(pump, 5);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_NE(SDL_GetWindowFlags(window.Native()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // Xvfb has no window manager to grow the window: the client size is what the X server has.
    int width = 0;
    int height = 0;
    window.GetClientSize(width, height);
    const std::string geometry = RunCommand("xwininfo -display " + xvfb.Display() + " -name Tidewell 2>&1");
    EXPECT_NE(geometry.find("Width: " + std::to_string(width) + "\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: " + std::to_string(height) + "\n"), std::string::npos) << geometry;

    window.SetFullscreen(false);
    PumpFor(pump, 5);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(window.Native()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    window.GetClientSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    int restoredX = -1;
    int restoredY = -1;
    SDL_GetWindowPosition(window.Native(), &restoredX, &restoredY);
    EXPECT_EQ(restoredX, x);
    EXPECT_EQ(restoredY, y);
}

// The box is modal: the child showing it stays inside ShowAboutBox (it would exit otherwise) while
// the box is on the screen with its caption.
TEST(WindowTest, AboutBoxIsModalWithItsCaption)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    const pid_t child = fork();
    if (child == 0)
    {
        // A group of its own, so that the box's process (SDL forks it) ends with it below; left behind,
        // it would hold the test's output open and, once the server goes, exit through Xlib from a fork
        // of a threaded process (the GL driver's), which can hang on a lock held at the fork.
        setpgid(0, 0);
        Window window;
        if (!window.Create("Tidewell", "VHARBOR", 640, 360))
        {
            _exit(2);
        }
        window.Show();
        window.ShowAboutBox();
        _exit(3);
    }
    ASSERT_GT(child, 0);
    setpgid(child, child); // as the child does: whichever runs first
    std::string tree;
    bool shown = false;
    // Bounded wait for the child to map the box; not a speed check.
    for (int attempt = 0; attempt < 500 && !shown; ++attempt)
    {
        usleep(20000);
        tree = RunCommand("xwininfo -display " + xvfb.Display() + " -root -tree 2>&1");
        shown = tree.find("\"About vHarbor\"") != std::string::npos;
        if (waitpid(child, nullptr, WNOHANG) == child)
        {
            FAIL() << "the about box returned without being dismissed";
        }
    }
    EXPECT_TRUE(shown) << tree;
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "still blocked in the box";
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Processes forked since the count began: SDL shows its box from a forked process.
int forksMade = 0;

// How the about box answered, as the child that asked for it ends.
enum AboutEnd
{
    NoBoxNoLine = 0,
    FalseLine = 3,
    BoxProcessForked = 4,
    CloseLost = 5,
    NoCommand = 6,
};

// Alt+/ in the game window's queue with a close request (SIGTERM): the box is asked for as the game's
// loop asks, from the drained batch. takenFirst: the close was drained into the same batch as the keys
// (its Close message still queued behind them); otherwise it comes just before the box is asked for.
[[noreturn]] void AltSlashWithAClose(bool takenFirst)
{
    alarm(60); // a box nobody ends fails the case with SIGALRM
    InstallCloseSignals();
    Window window;
    if (!window.Create("Tidewell", "VHARBOR", 640, 360))
    {
        _exit(2);
    }
    window.Show();
    MessagePump pump;
    PumpFor(pump, 5);
    for (SDL_Keycode sym : {SDLK_LALT, SDLK_SLASH})
    {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = sym;
        key.key.keysym.scancode = sym == SDLK_LALT ? SDL_SCANCODE_LALT : SDL_SCANCODE_SLASH;
        key.key.keysym.mod = KMOD_LALT;
        SDL_PushEvent(&key);
    }
    if (takenFirst)
    {
        raise(SIGTERM);
    }
    pthread_atfork([] { ++forksMade; }, nullptr, nullptr);
    bool asked = false;
    bool closeCame = false;
    Message message;
    while (pump.Peek(message))
    {
        Message command;
        if (TranslateAccelerator(message, command))
        {
            if (!takenFirst)
            {
                raise(SIGTERM);
            }
            asked = true;
            if (!window.ShowAboutBox())
            {
                fprintf(stderr, "%s\n", window.LastError().c_str());
                _exit(FalseLine);
            }
        }
        closeCame = closeCame || message.type == MessageType::Close;
    }
    _exit(!asked ? NoCommand : forksMade != 0 ? BoxProcessForked : !closeCame ? CloseLost : NoBoxNoLine);
}

// A close request that has come before the box shows: no box, no error, and the Close message still
// comes, whether the close was drained with the keys or is still waiting to be.
TEST(WindowTest, AboutBoxAskedForAfterACloseShowsNothingAndSaysNothing)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    struct Case
    {
        const char* what;
        bool takenFirst;
    };
    const Case cases[] = {
        {"the close drained in the same batch as Alt+/", true},
        {"the close come, not yet drained", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const pid_t child = fork();
        if (child == 0)
        {
            setpgid(0, 0); // a box process, if any, ends with the group below
            AltSlashWithAClose(c.takenFirst);
        }
        ASSERT_GT(child, 0);
        setpgid(child, child);
        int status = 0;
        waitpid(child, &status, 0);
        kill(-child, SIGKILL);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), NoBoxNoLine);
    }
}

// The display's size is known before the window is made (the configured size is checked against it),
// and the window made afterwards still opens on the same video start.
TEST(WindowTest, TellsTheDisplaySizeBeforeTheWindowExists)
{
    TestSupport::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    Window window;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(window.DisplaySize("VHARBOR", width, height)) << window.LastError();
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(height, 1000);
    EXPECT_FALSE(window.IsOpen());
    ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1280, 720)) << window.LastError();
    EXPECT_TRUE(window.IsOpen());
}

TEST(WindowTest, UnknownDriverFailsWithSdlsReason)
{
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    Window window;
    EXPECT_FALSE(window.Create("Tidewell", "VHARBOR", 1280, 720));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_NE(window.LastError().find("no-such-driver"), std::string::npos) << window.LastError();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a failed start leaves SDL's video off";
}

TEST(WindowTest, VideoLivesExactlyAsLongAsTheWindow)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        Window window;
        ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1280, 720)) << window.LastError();
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        EXPECT_TRUE(SDL_IsTextInputActive());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(WindowTest, DestroyPostsDestroyOnceAndCloseComesFromTheWindow)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window window;
    ASSERT_TRUE(window.Create("Tidewell", "VHARBOR", 1280, 720)) << window.LastError();
    MessagePump pump;
    Message message;
    while (pump.Peek(message))
    {
    }

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window.Native());
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    ASSERT_TRUE(pump.Peek(message));
    EXPECT_EQ(message.type, MessageType::Close);
    EXPECT_TRUE(window.IsOpen()) << "closing is the program's decision";

    window.Destroy(pump);
    window.Destroy(pump);
    EXPECT_FALSE(window.IsOpen());
    ASSERT_TRUE(pump.Peek(message));
    EXPECT_EQ(message.type, MessageType::Destroy);
    EXPECT_FALSE(pump.Peek(message)) << "no second Destroy, and no quit from SDL";
}
} // namespace
