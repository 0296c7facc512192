// A WAV file decoded by the platform audio layer, then played and mixed offline.
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/AudioFormat.h"
#include <vector>

namespace
{
int DecodeWav(const uint8_t* data, size_t size)
{
    Fuzz::Sandbox::Get().Write("Sounds/Fuzzed.wav", data, size);
    const char* path = "../Resources/Sounds/Fuzzed.wav";
    Platform::AudioClip::LoadWav(path);
    Platform::AudioDevice device(Platform::AudioDevice::Mode::Offline);
    const Platform::AudioVoiceHandle voice = device.Play(device.Load(path), true);
    std::vector<float> mix(Platform::MixChannels * 512);
    device.Render(mix.data(), 512);
    device.Stop(voice);
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(wav, DecodeWav)
