#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace KestrelEngine
{
// An entity has this many component slots, so at most this many component classes may ever ask.
inline constexpr std::size_t kMaxComponentTypes = 32;

inline std::uint64_t componentTypeCounter = 0;

// Small id per component class, handed out in first-use order and fixed for the run.
template <typename T> std::size_t GetComponentTypeID()
{
    static const std::size_t id = []
    {
        if (componentTypeCounter >= kMaxComponentTypes)
        {
            throw std::length_error("more component classes than entity slots");
        }
        return static_cast<std::size_t>(componentTypeCounter++);
    }();
    return id;
}
} // namespace KestrelEngine
