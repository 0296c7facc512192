#pragma once
#include <vector>

namespace KestrelEngine
{
// Base of every service singleton; the registry holds these in creation order.
class SingletonMem
{
public:
    virtual void Destroy() = 0;
    virtual ~SingletonMem() = default;
};

// Entries are appended once a constructor has finished and removed when the singleton is destroyed; the
// exit walk destroys them in this order.
extern std::vector<SingletonMem*> singletonRegistry;

// Takes the entry out of the registry (nothing when it is not listed).
void Unregister(SingletonMem* singleton);

// Destroys every listed singleton, oldest first, also those made meanwhile by a destructor; the registry
// is empty afterwards.
void DestroyRegistered();
} // namespace KestrelEngine
