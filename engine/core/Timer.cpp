/*
 * Keeps numbered countdowns as factory-made records in a map keyed by id. AddTimer takes each id
 * from the shared counter, and Check, Reset and SetDuration reach a record through Find, so an
 * unknown id is ignored.
 */
#include "engine/core/Timer.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"

namespace KestrelEngine
{
int timerCounter = 0;

int Timer::AddTimer(float duration)
{
    TimeInfo* record = Factory::GetInstance()->Create<TimeInfo>();
    record->id = timerCounter++;
    record->elapsed = 0.0f;
    record->duration = duration;
    timers[record->id] = record;
    return record->id;
}

TimeInfo* Timer::Find(int id) const
{
    auto found = timers.find(id);
    return found != timers.end() ? found->second : nullptr;
}

bool Timer::Check(int id)
{
    TimeInfo* record = Find(id);
    if (record == nullptr)
    {
        return false;
    }
    // Time is added only on a check. A timer with duration 0.1, checked every frame at 0.05 s
    // steps, fires on the second call.
    record->elapsed += ClampedFrameDelta();
    if (record->elapsed >= record->duration)
    {
        record->elapsed = 0.0f; // time beyond the duration is dropped
        return true;
    }
    return false;
}

void Timer::Reset(int id)
{
    if (TimeInfo* record = Find(id))
    {
        record->elapsed = 0.0f;
    }
}

void Timer::SetDuration(int id, float seconds)
{
    if (TimeInfo* record = Find(id))
    {
        record->duration = seconds;
    }
}
} // namespace KestrelEngine
