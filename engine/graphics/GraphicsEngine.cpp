#include "engine/graphics/GraphicsEngine.h"
#include "platform/GlContext.h"
#include <GL/glew.h>

namespace KestrelEngine
{
GraphicsEngine::~GraphicsEngine()
{
    for (Texture* record : textureList)
    {
        delete record;
    }
}

bool GraphicsEngine::Init(Platform::Window& window, Platform::GlContext& glContext)
{
    if (!glContext.Create(window))
    {
        return false;
    }
    context = &glContext;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    return glGetError() == GL_NO_ERROR;
}

bool GraphicsEngine::HasContext() const
{
    return context != nullptr && context->IsCurrent();
}

void GraphicsEngine::BeginFrameDraw(int clientWidth, int clientHeight)
{
    if (!HasContext())
    {
        return;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glViewport(0, 0, clientWidth, clientHeight);
    glEnable(GL_CULL_FACE);
}

void GraphicsEngine::SwapBuffers()
{
    if (HasContext())
    {
        context->Swap();
    }
}
} // namespace KestrelEngine
