#pragma once
#include <cstdint>

namespace Platform
{
// Names a sound loaded by an AudioDevice (index + 1 into its sample buffers); 0 is the null sound.
struct AudioSoundHandle
{
    uint32_t id = 0;

    bool IsNull() const { return id == 0; }
    bool operator==(const AudioSoundHandle&) const = default;
};
} // namespace Platform
