// "SoundDatabase.txt" read by the game's sound manager over an offline audio engine (loads and plays
// work, nothing is heard); the stand-in sounds of the shipped ids are there to be named.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"
#include "game/audio/ZelSoundManager.h"
#include <string>
#include <vector>

namespace
{
int ReadSoundDatabase(const uint8_t* data, size_t size)
{
    static const bool written = []
    {
        Fuzz::Sandbox::Get().WriteStandInSounds();
        return true;
    }();
    (void)written;
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Data/Game/SoundDatabase.txt", data, size);
    KestrelEngine::AudioEngine audio(Platform::AudioDevice::Mode::Offline);
    ZelSoundManager sounds(audio);
    std::vector<std::string> ids;
    for (const auto& [id, record] : sounds.Table())
    {
        ids.push_back(id);
    }
    for (const std::string& id : ids)
    {
        sounds.Play(id, false);
        sounds.Play(id, true, 0.5f);
        sounds.Stop(id);
    }
    std::vector<float> mix(2 * 256);
    audio.Device().Render(mix.data(), 256);
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(sound_database, ReadSoundDatabase)
