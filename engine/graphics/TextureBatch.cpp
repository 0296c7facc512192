#include "engine/graphics/TextureBatch.h"
#include "engine/graphics/GraphicsEngine.h"

namespace KestrelEngine
{
TextureBatch::TextureBatch()
{
    if (GraphicsEngine::Exists())
    {
        GraphicsEngine::GetInstance()->BeginTextureBatch();
        open = true;
    }
}

TextureBatch::~TextureBatch()
{
    // An engine made again meanwhile has no batch open: ending one is then nothing.
    if (open && GraphicsEngine::Exists())
    {
        GraphicsEngine::GetInstance()->EndTextureBatch();
    }
}
} // namespace KestrelEngine
