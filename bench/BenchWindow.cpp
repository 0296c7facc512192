/*
 * Checks the private X server, sets the transform statics, then creates and shows a window of the
 * engine's size, returning the failure text or an empty string.
 */
#include "bench/BenchWindow.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Transform.h"

using namespace KestrelEngine;

std::string BenchWindow::Open()
{
    if (!xvfb.running)
    {
        return "Xvfb did not start";
    }
    const GameEngine* engine = GameEngine::GetInstance();
    InitTransformStatics();
    if (!window.Create("Tidewell", "VHARBOR", engine->width, engine->height))
    {
        return window.LastError();
    }
    window.Show();
    return "";
}
