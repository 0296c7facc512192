/*
 * Holds the service singletons in creation order and destroys them oldest first.
 */
#include "engine/core/SingletonMem.h"
#include <algorithm>

namespace KestrelEngine
{
std::vector<SingletonMem*> singletonRegistry;

void Unregister(SingletonMem* singleton)
{
    std::erase(singletonRegistry, singleton);
}

void DestroyRegistered()
{
    while (!singletonRegistry.empty())
    {
        SingletonMem* oldest = singletonRegistry.front();
        // Unregistering before Destroy lets the loop always shrink, even when the singleton is
        // already gone.
        Unregister(oldest);
        oldest->Destroy();
    }
}
} // namespace KestrelEngine
