/*
 * Sets up a real OpenGL window under a private Xvfb server for rendering tests and wires it into
 * the engine singletons as their window and context. The window takes the engine's configured size
 * divided by shrink. Construction stops at the first failure and leaves the reason in error. Pixel
 * and ReadFrame flush the engine's queued quads and wait for GL before reading the back buffer,
 * and SavePng writes a frame only when TIDEWELL_SHOTS names a folder. The destructor tears down
 * the entity manager and graphics engine before releasing the context.
 */
#include "support/GlTestWindow.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Transform.h"
#include "engine/graphics/GraphicsEngine.h"
#include <GL/glew.h>
#include <algorithm>
#include <cstdlib>
#include <stb_image_write.h>

namespace TestSupport
{
GlTestWindow::GlTestWindow(int shrink)
{
    if (!xvfb.Running())
    {
        error = "Xvfb: " + xvfb.Error();
        return;
    }
    KestrelEngine::GameEngine* engine = KestrelEngine::GameEngine::GetInstance();
    KestrelEngine::InitTransformStatics();
    // max(1, shrink) keeps a zero or negative shrink from dividing by zero or flipping the size; a
    // width of 1280 with shrink 2 gives 640.
    width = engine->width / std::max(1, shrink);
    height = engine->height / std::max(1, shrink);
    if (!window.Create("Tidewell", "VHARBOR", width, height))
    {
        error = "window: " + window.LastError();
        return;
    }
    window.Show();
    engine->window = &window;
    engine->context = &context;
    if (!KestrelEngine::GraphicsEngine::GetInstance()->Init(window, context))
    {
        error = "OpenGL: " + context.LastError();
    }
}

namespace
{
// Destroys a singleton now (it leaves the registry with it).
template <typename T> void DestroyNow()
{
    if (T::Exists())
    {
        T::GetInstance()->Destroy();
    }
}
} // namespace

GlTestWindow::~GlTestWindow()
{
    // Meshes and then the graphics engine free their GL objects while the context is current, as the
    // exit walk does.
    DestroyNow<KestrelEngine::EntityManager>();
    DestroyNow<KestrelEngine::GraphicsEngine>();
    KestrelEngine::GameEngine* engine = KestrelEngine::GameEngine::GetInstance();
    engine->window = nullptr;
    engine->context = nullptr;
    context.Release();
}

void GlTestWindow::BeginFrame()
{
    KestrelEngine::GraphicsEngine::GetInstance()->BeginFrameDraw(width, height);
}

std::array<uint8_t, 4> GlTestWindow::Pixel(int x, int y) const
{
    std::array<uint8_t, 4> rgba{};
    KestrelEngine::GraphicsEngine::GetInstance()->FlushQuads();
    glFinish();
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom, so y measured from the top becomes height - 1 - y; row 0 of
    // a 720-high frame is GL row 719.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<uint8_t> GlTestWindow::ReadFrame() const
{
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    KestrelEngine::GraphicsEngine::GetInstance()->FlushQuads();
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        // Copies rows in reverse so that row 0 of the result is the top of the window, the order
        // the PNG writer expects.
        std::copy_n(bottomUp.begin() + static_cast<long>(row * (height - 1 - y)), row,
                    topDown.begin() + static_cast<long>(row * y));
    }
    return topDown;
}

void GlTestWindow::SavePng(const std::string& fileName) const
{
    const char* folder = std::getenv("TIDEWELL_SHOTS");
    if (folder == nullptr || *folder == '\0')
    {
        return;
    }
    const std::string path = std::string(folder) + "/" + fileName;
    std::vector<uint8_t> frame = ReadFrame();
    stbi_write_png(path.c_str(), width, height, 4, frame.data(), width * 4);
}
} // namespace TestSupport
