#pragma once
#include "engine/core/Singleton.h"
#include <functional>
#include <map>
#include <set>
#include <string>

namespace KestrelEngine
{
class AudioEngine;
struct SoundData;
} // namespace KestrelEngine

// The game's sounds by id, read from "SoundDatabase.txt". Everything that makes a sound goes through Play
// and Stop: a one-shot restarts, a loop starts only when it is not already playing, and a volume other than
// -1 retunes the latest voice of the id. The records belong to the factory; the table only points to them.
class ZelSoundManager : public KestrelEngine::Singleton<ZelSoundManager>
{
public:
    static constexpr float NoVolume = -1.0f;
    static constexpr int NoPriority = -1;
    static constexpr const char* DatabaseName = "SoundDatabase.txt";

    // Reads the database through the audio engine singleton, made here if it does not exist yet.
    ZelSoundManager();
    // Reads the database through the given engine, which must outlive the manager.
    explicit ZelSoundManager(KestrelEngine::AudioEngine& audio);
    ZelSoundManager(const ZelSoundManager&) = delete;
    ZelSoundManager& operator=(const ZelSoundManager&) = delete;
    // Frees the table only; the records may already be gone with the factory.
    ~ZelSoundManager() override;

    // Adds one record per database entry; a later entry of the same id replaces the earlier one.
    void LoadDatabase();
    // An id that is not in the table is ignored (with one warning per id).
    void Play(const std::string& id, bool loop = false, float volume = NoVolume, int priority = NoPriority);
    // Told every id Play is asked for, known or not, before it plays; empty in the game. Lets a check list
    // what the game plays.
    static inline std::function<void(const std::string& id)> playHeard;
    // Stops the id's latest voice when it is marked as playing.
    void Stop(const std::string& id);

    // The record filed under the id, or null; never inserts.
    KestrelEngine::SoundData* Find(const std::string& id) const;
    const std::map<std::string, KestrelEngine::SoundData*>& Table() const { return soundTable; }

private:
    void AddRecord(const std::string& databasePath, const std::string& id, const std::string& fileName,
                   float volume);
    KestrelEngine::SoundData* PlayableRecord(const std::string& id);
    // The engine to use; null once the engine singleton is gone unless create is set.
    KestrelEngine::AudioEngine* Audio(bool create) const;

    std::map<std::string, KestrelEngine::SoundData*> soundTable;
    std::set<std::string> reportedIds;
    KestrelEngine::AudioEngine* givenAudio = nullptr;
};
