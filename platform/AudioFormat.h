#pragma once

namespace Platform
{
// The one format every voice is mixed in: interleaved float stereo.
constexpr int MixRate = 44100;
constexpr int MixChannels = 2;
} // namespace Platform
