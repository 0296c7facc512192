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

// Entries are appended once a constructor has finished and never removed; the exit walk destroys them
// in this order.
extern std::vector<SingletonMem*> singletonRegistry;
} // namespace KestrelEngine
