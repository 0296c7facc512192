#include "platform/Clock.h"
#include <SDL2/SDL_timer.h>
#include <cmath>
#include <utility>

namespace Platform
{
namespace
{
constexpr double Wrap = 4294967296.0; // 2^32 ms

std::function<double()>& Source()
{
    static std::function<double()> source;
    return source;
}

// Counter ticks since the first reading, in milliseconds; the counter is finer than a millisecond, so a
// 16.67 ms frame is not rounded up to 17.
double RealMs()
{
    static const uint64_t origin = SDL_GetPerformanceCounter();
    static const double msPerTick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter() - origin) * msPerTick;
}
} // namespace

double NowMsPrecise()
{
    const double now = Source() ? Source()() : RealMs();
    const double wrapped = std::fmod(now, Wrap);
    return wrapped < 0.0 ? wrapped + Wrap : wrapped;
}

uint32_t NowMs()
{
    return static_cast<uint32_t>(NowMsPrecise());
}

double SignedMs(double difference)
{
    return difference - Wrap * std::floor((difference + Wrap / 2) / Wrap);
}

void SetClockSource(std::function<double()> source)
{
    Source() = std::move(source);
}
} // namespace Platform
