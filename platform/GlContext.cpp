#include "platform/GlContext.h"

// Filled in with the platform layer.
namespace Platform
{
GlContext::~GlContext()
{
    Release();
}

bool GlContext::Create(Window&)
{
    lastError = "no GL context support yet";
    return false;
}

void GlContext::Swap()
{
}

void GlContext::Release()
{
    context = nullptr;
}
} // namespace Platform
