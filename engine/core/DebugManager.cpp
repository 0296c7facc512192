/*
 * Print takes a message and discards it; nothing is output.
 */
#include "engine/core/DebugManager.h"

namespace KestrelEngine
{
void DebugManager::Print(const std::string&) {}
} // namespace KestrelEngine
