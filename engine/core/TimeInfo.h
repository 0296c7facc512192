#pragma once
#include "engine/core/IObject.h"

namespace KestrelEngine
{
// One countdown of the Timer; made through the factory, which keeps it.
struct TimeInfo : public IObject
{
    float duration = 0.0f;
    float elapsed = 0.0f;
    int id = 0;
};
} // namespace KestrelEngine
