#pragma once
#include "bench/PrivateXvfb.h"
#include "platform/GlContext.h"
#include "platform/Window.h"
#include <string>

// A shown window of the engine's size on a private Xvfb, and the GL context for it.
class BenchWindow
{
public:
    // Why the window could not be made, or "" when it is shown.
    std::string Open();

    PrivateXvfb xvfb;
    Platform::Window window;
    Platform::GlContext context;
};
