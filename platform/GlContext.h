#pragma once
#include <string>

namespace Platform
{
class Window;

// An OpenGL context on the game window, with GLEW initialised.
class GlContext
{
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // False when no context can be made current or GLEW cannot start (no display, no GL).
    bool Create(Window& window);
    bool IsCurrent() const { return context != nullptr; }
    void Swap();
    // Idempotent; the destructor calls it.
    void Release();
    const std::string& LastError() const { return lastError; }

private:
    void* context = nullptr;
    Window* owner = nullptr;
    std::string lastError;
};
} // namespace Platform
