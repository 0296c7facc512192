#pragma once
#include "engine/core/Singleton.h"
#include "engine/core/TimeInfo.h"
#include <map>

namespace KestrelEngine
{
// Next timer id; ids are never reused.
extern int timerCounter;

// Numbered countdowns that advance only when checked, by the frame time capped at 0.05 s, so they
// count game time as their user sees it.
class Timer : public Singleton<Timer>
{
public:
    int AddTimer(float duration);
    // Advances the timer; true (and back to 0) once it ran out. An unknown id answers false.
    bool Check(int id);
    void Reset(int id);
    // Keeps the time already counted.
    void SetDuration(int id, float seconds);

    // The records belong to the factory.
    std::map<int, TimeInfo*> timers;

private:
    TimeInfo* Find(int id) const;
};
} // namespace KestrelEngine
