#pragma once
#include "engine/core/Singleton.h"
#include "engine/graphics/Texture.h"
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Platform
{
class GlContext;
class Window;
} // namespace Platform

namespace KestrelEngine
{
// Linked program and its two shaders, shared by every Mesh built from the same pair of files.
struct ProgramEntry
{
    uint32_t program = 0;
    uint32_t vertexShader = 0;
    uint32_t fragmentShader = 0;
};

// Owns the GL context's use, the texture cache and the shader-program cache. Without a context
// (headless: tests, or before Init) no GL call is made.
class GraphicsEngine : public Singleton<GraphicsEngine>
{
public:
    ~GraphicsEngine() override;

    // Makes the GL context on the window (the context object outlives this engine) and starts GLEW.
    bool Init(Platform::Window& window, Platform::GlContext& context);
    bool HasContext() const;

    // Frame set-up: culling off, blend off, clear, clear colour for the next frame, viewport, culling on.
    void BeginFrameDraw(int clientWidth, int clientHeight);
    void SwapBuffers();

    std::map<std::string, Texture*> textureCache;
    std::vector<Texture*> textureList;
    std::map<std::string, ProgramEntry> programCache;
    std::array<float, 3> clearColour{0.0f, 0.0f, 0.0f};

private:
    Platform::GlContext* context = nullptr;
};
} // namespace KestrelEngine
