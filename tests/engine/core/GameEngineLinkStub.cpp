// Stand-ins for the engine object until engine/core/GameEngine.cpp is in the tree: weak, so the real
// definitions replace them as soon as they are linked. Delete this file once GameEngine.cpp exists.
#include "engine/core/GameEngine.h"
#include <algorithm>

namespace KestrelEngine
{
__attribute__((weak)) GameEngine::GameEngine()
{
    width = 1280;
    height = 720;
}

__attribute__((weak)) float ClampedFrameDelta()
{
    return std::min(0.05f, static_cast<float>(GameEngine::GetInstance()->frameDelta));
}
} // namespace KestrelEngine
