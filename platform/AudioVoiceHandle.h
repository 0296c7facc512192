#pragma once
#include <cstdint>

namespace Platform
{
// Names one play on one voice. The generation changes with every play on the slot, so a handle kept after
// its play stopped, ended or was taken over addresses nothing. Generation 0 is the null handle.
struct AudioVoiceHandle
{
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    bool operator==(const AudioVoiceHandle&) const = default;
};
} // namespace Platform
