#include "platform/Clock.h"
#include <SDL2/SDL_timer.h>
#include <utility>

namespace Platform
{
namespace
{
std::function<uint32_t()>& Source()
{
    static std::function<uint32_t()> source;
    return source;
}
} // namespace

uint32_t NowMs()
{
    if (Source())
    {
        return Source()();
    }
    return static_cast<uint32_t>(SDL_GetTicks64());
}

void SetClockSource(std::function<uint32_t()> source)
{
    Source() = std::move(source);
}
} // namespace Platform
