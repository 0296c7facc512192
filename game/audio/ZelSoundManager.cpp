/*
 * Loads the sound table from the database text file and routes every play and stop request through
 * it. LoadDatabase reads triples of id, file name and volume, and AddRecord makes a record owned
 * by the factory for each one and has the audio engine load its file. A failed load is logged, but
 * the record is kept. Play and Stop find the record through PlayableRecord, which warns once per
 * unknown id and gives null once the factory is gone. They act only when an engine is available,
 * and only loading may create the engine singleton.
 */
#include "game/audio/ZelSoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"
#include "engine/core/DataPaths.h"
#include "engine/core/DataWord.h"
#include "engine/core/Factory.h"
#include "engine/core/Logging.h"
#include "engine/core/TextSerializer.h"

using KestrelEngine::AudioEngine;
using KestrelEngine::Factory;
using KestrelEngine::SoundData;

namespace
{

// A silent device loads nothing, so there only what the file system tells counts as a failure.
bool Loaded(AudioEngine& audio, const SoundData& record, const std::string& path)
{
    // A non-null sound handle counts as loaded; on a silent device, a null handle is also accepted
    // when the engine reports no problem for the path.
    return !record.sound.IsNull() || (audio.Device().IsSilent() && audio.LoadProblem(path).empty());
}
} // namespace

ZelSoundManager::ZelSoundManager()
{
    // Loads through the engine singleton.
    LoadDatabase();
}

// givenAudio is set before loading begins, so the records are loaded through the given engine.
ZelSoundManager::ZelSoundManager(AudioEngine& audio) : givenAudio(&audio)
{
    LoadDatabase();
}

ZelSoundManager::~ZelSoundManager() = default;

void ZelSoundManager::LoadDatabase()
{
    const std::string path = KestrelEngine::GamePath(KestrelEngine::GameKey::DataFolder) + DatabaseName;
    KestrelEngine::TextSerializer database;
    // When the open fails, a refusal returns quietly, while any other failure is logged; either
    // way the table stays empty.
    if (!database.Open(path))
    {
        if (!database.Refused())
        {
            KestrelEngine::LogError("Cannot open the sound database \"" + path +
                                    "\"; the game has no sounds");
        }
        return;
    }
    std::string id;
    std::string fileName;
    float volume = NoVolume;
    // Reading ends at the first id that cannot be read, which is the normal end of the file.
    while (database.IsGood() && database.ReadWord(id))
    {
        if (!database.ReadWord(fileName) || !database.ReadFloat(volume))
        {
            KestrelEngine::LogError(path + ": the record of sound id \"" + KestrelEngine::EchoWord(id) +
                                    "\" is incomplete; it and anything after it are dropped");
            // Records already added stay in the table.
            return;
        }
        AddRecord(path, id, fileName, volume);
    }
}

void ZelSoundManager::AddRecord(const std::string& databasePath, const std::string& id,
                                const std::string& fileName, float volume)
{
    SoundData* record = Factory::GetInstance()->Create<SoundData>();
    // The second element is false when the id was already present; the earlier record stays with
    // the factory but drops out of the table.
    if (!soundTable.insert_or_assign(id, record).second)
    {
        KestrelEngine::LogWarning(databasePath + ": sound id \"" + KestrelEngine::EchoWord(id) +
                                  "\" appears again; its later record is the one played");
    }
    record->volume = volume;
    const std::string soundPath = KestrelEngine::GamePath(KestrelEngine::GameKey::SoundFolder) + fileName;
    // Creates the engine singleton if needed, unless an engine was given.
    AudioEngine& audio = *Audio(true);
    audio.LoadSound(*record, soundPath);
    // A record whose file failed to load is kept, so playing it is silent rather than an unknown
    // id.
    if (!Loaded(audio, *record, soundPath))
    {
        const std::string problem = audio.LoadProblem(soundPath);
        KestrelEngine::LogError(databasePath + ": cannot load \"" + soundPath + "\" for sound id \"" +
                                KestrelEngine::EchoWord(id) + "\"" + (problem.empty() ? "" : ": " + problem) +
                                "; it plays silently");
    }
}

void ZelSoundManager::Play(const std::string& id, bool loop, float volume, int priority)
{
    // Called before the lookup, so unknown ids are reported too.
    if (playHeard)
    {
        playHeard(id);
    }
    SoundData* record = PlayableRecord(id);
    AudioEngine* audio = Audio(false);
    if (record == nullptr || audio == nullptr)
    {
        return;
    }
    // A one-shot plays on every call, while a loop starts only when its record is not marked
    // playing.
    if (!loop)
    {
        audio->Play(*record, false, priority);
    }
    else if (!record->playing)
    {
        audio->Play(*record, true, priority);
    }
    // Also for a loop left running: calling every frame with a new volume fades it without a restart.
    if (volume != NoVolume)
    {
        audio->SetChannelVolume(*record, volume);
    }
}

void ZelSoundManager::Stop(const std::string& id)
{
    SoundData* record = PlayableRecord(id);
    AudioEngine* audio = Audio(false);
    // A record not marked playing is left alone.
    if (record == nullptr || audio == nullptr || !record->playing)
    {
        return;
    }
    audio->StopChannel(*record);
    // Cleared so that the next loop Play starts the sound again.
    record->playing = false;
}

SoundData* ZelSoundManager::Find(const std::string& id) const
{
    const auto found = soundTable.find(id);
    return found == soundTable.end() ? nullptr : found->second;
}

SoundData* ZelSoundManager::PlayableRecord(const std::string& id)
{
    SoundData* record = Find(id);
    if (record == nullptr)
    {
        // insert returns true only the first time an id is seen, so each unknown id warns once.
        if (reportedIds.insert(id).second)
        {
            KestrelEngine::LogWarning("Sound id \"" + KestrelEngine::EchoWord(id) + "\" is not in " +
                                      DatabaseName + "; playing or stopping it does nothing");
        }
        return nullptr;
    }
    // The records die with the factory; in the exit walk a state may still stop its music after that.
    return Factory::Exists() ? record : nullptr;
}

AudioEngine* ZelSoundManager::Audio(bool create) const
{
    // A given engine is always used, even when create is false.
    if (givenAudio != nullptr)
    {
        return givenAudio;
    }
    // Outside loading, a missing singleton gives null instead of being created.
    if (create || AudioEngine::Exists())
    {
        return AudioEngine::GetInstance();
    }
    return nullptr;
}
