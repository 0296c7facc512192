#include "engine/core/SingletonMem.h"

namespace KestrelEngine
{
std::vector<SingletonMem*> singletonRegistry;
} // namespace KestrelEngine
