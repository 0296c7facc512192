/*
 * Creates an OpenGL 3.3 context on the game window, trying each profile in turn, then makes it
 * current and starts GLEW. Every failure leaves a readable reason in lastError and releases
 * whatever was made. Swap and Release rely on the window saved as owner.
 */
#include "platform/GlContext.h"
#include "platform/Window.h"
#include <GL/glew.h>
#include <SDL2/SDL.h>

namespace Platform
{
namespace
{
// Core first; some drivers only give 3.3 as a compatibility context or without a profile request.
constexpr int profiles[] = {SDL_GL_CONTEXT_PROFILE_CORE, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 0};

SDL_GLContext CreateContext(SDL_Window* window, std::string& error)
{
    // Attributes are reset on every try so one profile's settings do not carry into the next. Each
    // failure overwrites error, so only the last attempt's reason remains.
    for (const int profile : profiles)
    {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        if (SDL_GLContext context = SDL_GL_CreateContext(window))
        {
            return context;
        }
        error = std::string("OpenGL 3.3 context: ") + SDL_GetError();
    }
    return nullptr;
}
} // namespace

GlContext::~GlContext()
{
    Release();
}

bool GlContext::Create(Window& window)
{
    Release();
    if (window.Native() == nullptr)
    {
        lastError = "OpenGL context: the window does not exist";
        return false;
    }
    context = CreateContext(window.Native(), lastError);
    if (context == nullptr)
    {
        return false;
    }
    owner = &window;
    if (SDL_GL_MakeCurrent(window.Native(), context) != 0)
    {
        lastError = std::string("OpenGL make current: ") + SDL_GetError();
        Release();
        return false;
    }
    glewExperimental = GL_TRUE;
    const GLenum glewResult = glewInit();
    if (glewResult != GLEW_OK)
    {
        lastError = std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glewResult));
        Release();
        return false;
    }
    // GLEW's start-up queries may leave GL_INVALID_ENUM under a core profile; anything after is real.
    glGetError();
    // The call above discards the start-up error, so this one reports only errors still pending
    // after it.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    {
        lastError = "OpenGL error after GLEW start-up: " + std::to_string(error);
        Release();
        return false;
    }
    // The frame loop paces itself; a swap must not wait for the display.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void GlContext::Swap()
{
    if (context != nullptr && owner != nullptr && owner->Native() != nullptr)
    {
        SDL_GL_SwapWindow(owner->Native());
    }
}

void GlContext::Release()
{
    if (context == nullptr)
    {
        return;
    }
    // The context is unbound before deletion so SDL is not left with a deleted context as current.
    if (SDL_GL_GetCurrentContext() == context)
    {
        SDL_GL_MakeCurrent(nullptr, nullptr);
    }
    SDL_GL_DeleteContext(context);
    context = nullptr;
    owner = nullptr;
}
} // namespace Platform
