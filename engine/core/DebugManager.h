#pragma once
#include "engine/core/Singleton.h"
#include <string>

namespace KestrelEngine
{
// The engine's message sink for routine reports; it prints nothing.
class DebugManager : public Singleton<DebugManager>
{
public:
    void Print(const std::string& message);
};
} // namespace KestrelEngine
