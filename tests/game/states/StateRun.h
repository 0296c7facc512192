#pragma once
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "game/audio/ZelSoundManager.h"
#include "platform/AudioFormat.h"
#include "platform/AudioTestWav.h"
#include "platform/KeyState.h"
#include "support/FakeClock.h"
#include "support/TempResources.h"
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace StatesTest
{
// One play of a sound id, at the game time of the frame that started it.
struct SoundPlay
{
    std::string id;
    double time;
};

// A temp Resources tree with the shipped data paths, a 1280 x 720 configuration (60 FPS unless given) and
// short sounds for the splash and menu ids (no images: logos and menu draw nothing), an engine whose clock
// only the test moves, and the GUI context the window procedure feeds. Frames run through
// GameEngine::RunFrame.
class StateRun : public ::testing::Test
{
protected:
    static constexpr const char* kSoundIds[] = {"MenuBGMnew", "LogoSwoosh", "WrenBoing", "ChirpSound"};

    explicit StateRun(int maxFps = 60)
    {
        resources.Write("Data/config.json", R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":)" +
                                                std::to_string(maxFps) + "}}]");
        resources.WriteDataPaths();
        std::string database;
        const std::filesystem::path sounds = resources.Resources() / "Sounds";
        std::filesystem::create_directories(sounds);
        for (const char* id : kSoundIds)
        {
            database += std::string(id) + " " + id + ".wav -1\n";
            AudioTest::WriteWav((sounds / (std::string(id) + ".wav")).string(),
                                AudioTest::Constant(2205, 1000), Platform::MixRate);
        }
        resources.Write("Data/Game/SoundDatabase.txt", database);
        engine = KestrelEngine::GameEngine::GetInstance();
        KestrelEngine::LoadGameDataPaths();
        KestrelEngine::ImguiManager::GetInstance()->CreateGuiContext();
        ZelSoundManager::playHeard = [this](const std::string& id) { playedIds.insert(id); };
    }
    ~StateRun() override
    {
        ZelSoundManager::playHeard = nullptr;
        Platform::ClearKeyStates();
        KestrelEngine::ImguiManager::GetInstance()->Shutdown();
    }

    KestrelEngine::GameState* Current() const
    {
        return KestrelEngine::GameStateManager::GetInstance()->currentState;
    }

    // Runs one frame milliseconds after the previous one and notes the sounds it started.
    void Frame(uint32_t milliseconds = 20)
    {
        clock.now += milliseconds;
        engine->RunFrame();
        gameTime += std::min(0.05, engine->frameDelta);
        NotePlays();
    }

    // The ids played so far (also those no database names) that the shipped "SoundDatabase.txt" lacks.
    std::vector<std::string> PlayedButNotShipped() const
    {
        std::ifstream shipped(TestSupport::SourceResources() / "Data" / "Game" / "SoundDatabase.txt");
        std::set<std::string> known;
        std::string id;
        std::string file;
        std::string volume;
        while (shipped >> id >> file >> volume)
        {
            known.insert(id);
        }
        std::vector<std::string> missing;
        std::set_difference(playedIds.begin(), playedIds.end(), known.begin(), known.end(),
                            std::back_inserter(missing));
        return missing;
    }

    // The plays so far of one id.
    std::vector<double> PlaysOf(const std::string& id) const { return TimesOf(plays, id); }
    // The stops so far of one id: the frames that found a playing id stopped.
    std::vector<double> StopsOf(const std::string& id) const { return TimesOf(stops, id); }

    // What became of the latest voice of an id on the output device, watched for at most the given wall
    // time while the device plays it: it ended, it came round to its start still playing (a loop), or it
    // still plays.
    enum class VoiceFate
    {
        Ended,
        Looped,
        StillPlaying
    };
    static VoiceFate WatchVoice(const std::string& id, double seconds)
    {
        const KestrelEngine::SoundData* record = ZelSoundManager::GetInstance()->Find(id);
        if (record == nullptr)
        {
            return VoiceFate::Ended;
        }
        const Platform::AudioDevice& device = KestrelEngine::AudioEngine::GetInstance()->Device();
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        size_t last = 0;
        while (std::chrono::steady_clock::now() < until)
        {
            const std::optional<size_t> position = device.Position(record->channel);
            if (!position)
            {
                return VoiceFate::Ended;
            }
            if (*position < last)
            {
                return VoiceFate::Looped;
            }
            last = *position;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return VoiceFate::StillPlaying;
    }

    TestSupport::TempResources resources;
    TestSupport::FakeClock clock;
    // Sum of the clamped frame times: the time every fade and timer counts.
    double gameTime = 0.0;
    KestrelEngine::GameEngine* engine = nullptr;
    std::vector<SoundPlay> plays;
    std::vector<SoundPlay> stops;
    // Every id the game asked to play, known or not.
    std::set<std::string> playedIds;

private:
    struct Seen
    {
        bool playing = false;
        Platform::AudioVoiceHandle channel;
    };

    // A play sets the record's playing flag and (with a device) gives it a new voice.
    void NotePlays()
    {
        if (!ZelSoundManager::Exists())
        {
            return;
        }
        for (const auto& [id, record] : ZelSoundManager::GetInstance()->Table())
        {
            Seen& seen = seenRecords[id];
            const bool newVoice = !record->channel.IsNull() && !(record->channel == seen.channel);
            if ((record->playing && !seen.playing) || newVoice)
            {
                plays.push_back({id, gameTime});
            }
            else if (!record->playing && seen.playing)
            {
                stops.push_back({id, gameTime});
            }
            seen.playing = record->playing;
            seen.channel = record->channel;
        }
    }

    static std::vector<double> TimesOf(const std::vector<SoundPlay>& events, const std::string& id)
    {
        std::vector<double> times;
        for (const SoundPlay& event : events)
        {
            if (event.id == id)
            {
                times.push_back(event.time);
            }
        }
        return times;
    }

    std::map<std::string, Seen> seenRecords;
};
} // namespace StatesTest
