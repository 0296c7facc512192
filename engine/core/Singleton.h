#pragma once
#include "engine/core/SingletonMem.h"

namespace KestrelEngine
{
// One instance of T, made on first access and registered after its constructor returns (so a
// singleton created inside another's constructor comes first in the registry).
template <typename T> class Singleton : public SingletonMem
{
public:
    static T* GetInstance()
    {
        if (instance != nullptr)
        {
            return instance;
        }
        T* made = new T(); // a throwing constructor frees the storage and registers nothing
        instance = made;
        singletonRegistry.push_back(static_cast<Singleton<T>*>(made));
        return instance;
    }

    static bool Exists() { return instance != nullptr; }

    void Destroy() override
    {
        if (instance != nullptr)
        {
            T* dying = instance;
            instance = nullptr;
            // A destroyed singleton leaves the registry: a later walk must not reach the freed object.
            Unregister(static_cast<Singleton<T>*>(dying));
            delete dying;
        }
    }

private:
    static inline T* instance = nullptr;
};
} // namespace KestrelEngine
