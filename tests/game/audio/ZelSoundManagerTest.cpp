#include "game/audio/ZelSoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntryPoint.h"
#include "engine/core/Factory.h"
#include "engine/core/GameState.h"
#include "platform/AudioFormat.h"
#include "platform/AudioTestWav.h"
#include "support/TempResources.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using KestrelEngine::AudioEngine;
using KestrelEngine::Factory;
using KestrelEngine::SoundData;
using Platform::AudioDevice;

namespace
{
const char* const DatabaseFile = "Data/Game/SoundDatabase.txt";
const char* const DatabasePath = "../Resources/Data/Game/SoundDatabase.txt";

// Constant (DC) clips: a mixed level tells which file plays and how many voices sound it.
constexpr float QuarterLevel = 0.25f; // quarter.wav
constexpr float EighthLevel = 0.125f; // eighth.wav

// A temp Resources tree with the game data paths, two short sound files and a database written per test.
class SoundManagerTest : public ::testing::Test
{
protected:
    SoundManagerTest()
    {
        resources.Write("Data/datapath_game.txt", "../Resources/Data/Game/\n../Resources/Objects/\n"
                                                  "../Resources/Textures/Game/\n../Resources/Sounds/\n");
        KestrelEngine::LoadGameDataPaths();
        const std::filesystem::path sounds = resources.Resources() / "Sounds";
        std::filesystem::create_directories(sounds);
        AudioTest::WriteWav((sounds / "quarter.wav").string(), AudioTest::Constant(4410, 8192),
                            Platform::MixRate);
        AudioTest::WriteWav((sounds / "eighth.wav").string(), AudioTest::Constant(4410, 4096),
                            Platform::MixRate);
    }

    ZelSoundManager& Load(const std::string& database)
    {
        resources.Write(DatabaseFile, database);
        manager = std::make_unique<ZelSoundManager>(audio);
        return *manager;
    }

    // Left sample of the last of frames mixed frames.
    float Mix(size_t frames = 1)
    {
        std::vector<float> out(frames * Platform::MixChannels);
        audio.Device().Render(out.data(), frames);
        return out[(frames - 1) * Platform::MixChannels];
    }

    SoundData& Record(const std::string& id)
    {
        SoundData* record = manager->Find(id);
        if (record == nullptr)
        {
            throw std::runtime_error("no record " + id);
        }
        return *record;
    }

    size_t PositionOf(const std::string& id)
    {
        return audio.Device().Position(Record(id).channel).value_or(99999);
    }

    CoreTest::SingletonSweep sweep; // last out: the factory frees the records
    CoreTest::LogCapture log;
    TestSupport::TempResources resources;
    AudioEngine audio{AudioDevice::Mode::Offline};
    std::unique_ptr<ZelSoundManager> manager;
};

TEST_F(SoundManagerTest, ALoopPlayedEveryFrameStartsOnceAndOnlyItsVolumeChanges)
{
    ZelSoundManager& sounds = Load("Music quarter.wav -1\n");
    // The volume a frame passes; -1 keeps the one set before.
    const std::array<float, 6> frameVolumes = {1.0f, 0.5f, -1.0f, 0.0f, 2.0f, 0.8f};
    sounds.Play("Music", true, frameVolumes[0]);
    const Platform::AudioVoiceHandle voice = Record("Music").channel;
    float expected = 1.0f;
    size_t mixed = 0;
    for (float volume : frameVolumes)
    {
        SCOPED_TRACE(volume);
        sounds.Play("Music", true, volume);
        expected = volume != -1.0f ? volume : expected;
        EXPECT_EQ(Record("Music").channel, voice);
        EXPECT_EQ(PositionOf("Music"), mixed);             // never rewound
        EXPECT_FLOAT_EQ(Mix(10), QuarterLevel * expected); // one voice, at the latest volume
        mixed += 10;
    }
}

TEST_F(SoundManagerTest, AOneShotRestartsFromTheStartOnEveryPlay)
{
    ZelSoundManager& sounds = Load("Click quarter.wav -1\n");
    sounds.Play("Click");
    Platform::AudioVoiceHandle previous = Record("Click").channel;
    for (int frame = 0; frame < 3; ++frame)
    {
        Mix(100);
        sounds.Play("Click");
        EXPECT_FALSE(audio.Device().IsPlaying(previous));
        EXPECT_EQ(PositionOf("Click"), 0u);
        EXPECT_FLOAT_EQ(Mix(), QuarterLevel); // never overlaps itself
        previous = Record("Click").channel;
    }
}

TEST_F(SoundManagerTest, ALoopStoppedAndPlayedAgainStartsFromTheBeginning)
{
    ZelSoundManager& sounds = Load("Music quarter.wav -1\n");
    sounds.Stop("Music"); // never played: nothing to stop
    EXPECT_FALSE(Record("Music").playing);

    sounds.Play("Music", true);
    Mix(200);
    EXPECT_EQ(PositionOf("Music"), 200u);
    sounds.Stop("Music");
    EXPECT_FALSE(Record("Music").playing);
    EXPECT_EQ(Mix(), 0.0f);

    sounds.Play("Music", true);
    EXPECT_TRUE(Record("Music").playing);
    EXPECT_EQ(PositionOf("Music"), 0u);
    EXPECT_FLOAT_EQ(Mix(), QuarterLevel);
}

TEST_F(SoundManagerTest, ALoopAskedForWhilePausedStartsOnTheFirstPlayAfterResuming)
{
    ZelSoundManager& sounds = Load("Music quarter.wav -1\n");
    audio.SetPaused(true);
    sounds.Play("Music", true, 0.5f);
    EXPECT_FALSE(Record("Music").playing);
    EXPECT_EQ(Mix(), 0.0f);
    audio.SetPaused(false);
    sounds.Play("Music", true, 0.5f);
    EXPECT_FLOAT_EQ(Mix(), QuarterLevel * 0.5f);
}

struct VolumeCase
{
    const char* name;
    const char* databaseVolume;
    float callerVolume;
    float expected;
};

TEST_F(SoundManagerTest, TheCallersVolumeWinsOverTheDatabaseVolumeForThatPlay)
{
    const VolumeCase cases[] = {
        {"neither", "-1", -1.0f, QuarterLevel},
        {"database only", "0.5", -1.0f, QuarterLevel * 0.5f},
        {"caller wins", "0.5", 1.0f, QuarterLevel},
        {"caller silences", "-1", 0.0f, 0.0f},
    };
    for (const VolumeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZelSoundManager& sounds = Load(std::string("Click quarter.wav ") + c.databaseVolume + "\n");
        sounds.Play("Click", false, c.callerVolume);
        EXPECT_FLOAT_EQ(Mix(), c.expected);
        sounds.Play("Click"); // the next plain play is back at the database volume
        const float database = std::string(c.databaseVolume) == "-1" ? 1.0f : 0.5f;
        EXPECT_FLOAT_EQ(Mix(), QuarterLevel * database);
        sounds.Stop("Click");
    }
}

struct DatabaseCase
{
    const char* name;
    std::string text;
    // Each id in the table with the level its loop mixes at.
    std::map<std::string, float> levels;
    size_t recordsMade;
    const char* logged; // a line the load must log, or empty for a quiet load
};

TEST_F(SoundManagerTest, DatabaseFilesOfEveryShapeLoadWithoutCrashing)
{
    const DatabaseCase cases[] = {
        {"trailing newline", "A quarter.wav -1\nB eighth.wav 0.5\n", {{"A", 0.25f}, {"B", 0.0625f}}, 2, ""},
        {"no final newline", "A quarter.wav -1\nB eighth.wav 0.5", {{"A", 0.25f}, {"B", 0.0625f}}, 2, ""},
        {"CRLF", "A quarter.wav -1\r\nB eighth.wav 0.5\r\n", {{"A", 0.25f}, {"B", 0.0625f}}, 2, ""},
        {"blank lines and tabs", "\n\nA\tquarter.wav\t-1\n\n\n", {{"A", 0.25f}}, 1, ""},
        {"empty", "", {}, 0, ""},
        // Both files load; the later record is the one filed and played.
        {"duplicate id",
         "A quarter.wav -1\nA eighth.wav 0.5\n",
         {{"A", 0.0625f}},
         2,
         "warning: ../Resources/Data/Game/SoundDatabase.txt: sound id \"A\" appears again"},
        {"incomplete last record",
         "A quarter.wav -1\nB eighth.wav\n",
         {{"A", 0.25f}},
         1,
         "error: ../Resources/Data/Game/SoundDatabase.txt: the record of sound id \"B\" is incomplete"},
        {"volume that is not a number",
         "A quarter.wav loud\nB eighth.wav -1\n",
         {},
         0,
         "the record of sound id \"A\" is incomplete"},
    };
    for (const DatabaseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CoreTest::LogCapture caseLog;
        const size_t before = Factory::GetInstance()->ownedObjects.size();
        ZelSoundManager& sounds = Load(c.text);
        EXPECT_EQ(Factory::GetInstance()->ownedObjects.size() - before, c.recordsMade);
        ASSERT_EQ(sounds.Table().size(), c.levels.size());
        for (const auto& [id, level] : c.levels)
        {
            SCOPED_TRACE(id);
            ASSERT_NE(sounds.Find(id), nullptr);
            sounds.Play(id, true);
            EXPECT_FLOAT_EQ(Mix(), level);
            sounds.Stop(id);
        }
        if (*c.logged == '\0')
        {
            EXPECT_EQ(caseLog.Text(), "");
        }
        else
        {
            EXPECT_EQ(caseLog.LineCount(), 1) << caseLog.Text();
            EXPECT_NE(caseLog.Text().find(c.logged), std::string::npos) << caseLog.Text();
        }
    }
}

TEST_F(SoundManagerTest, AFileNamedByManyRecordsIsDecodedOnce)
{
    ZelSoundManager& sounds =
        Load("A quarter.wav -1\nB quarter.wav 0.5\nC eighth.wav -1\nD quarter.wav -1\n");
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Record("A").sound, Record("B").sound);
    EXPECT_EQ(Record("A").sound, Record("D").sound);
    EXPECT_NE(Record("A").sound, Record("C").sound);
    // Shared samples, separate voices and volumes.
    sounds.Play("A", true);
    sounds.Play("B", true);
    EXPECT_FLOAT_EQ(Mix(), QuarterLevel + QuarterLevel * 0.5f);
}

TEST_F(SoundManagerTest, AWavAtARateOutsideTheRangeIsOneLoadErrorAndTheRestLoad)
{
    AudioTest::WriteWav((resources.Resources() / "Sounds" / "slow.wav").string(),
                        AudioTest::Constant(2000, 8192), 1);
    ZelSoundManager& sounds = Load("Slow slow.wav -1\nA quarter.wav -1\n");
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_NE(log.Text().find(std::string(DatabasePath) + ": cannot load \"../Resources/Sounds/slow.wav\""),
              std::string::npos)
        << log.Text();
    EXPECT_TRUE(Record("Slow").sound.IsNull());
    sounds.Play("Slow", true);
    sounds.Play("A", true);
    EXPECT_FLOAT_EQ(Mix(), QuarterLevel);
}

// The one line about a refused sound names the file and says why, with the limit it broke. The files
// are of formats other tools write (GSM, 64-bit float), a rate the mixer does not take, and sizes past
// the limits (sparse: a file of gigabytes costs no disk).
TEST_F(SoundManagerTest, ARefusedSoundIsOneLineNamingTheFileAndWhy)
{
    const std::filesystem::path sounds = resources.Resources() / "Sounds";
    const std::vector<uint8_t> someData(4096, 0x11);
    struct Case
    {
        const char* file;
        AudioTest::WavFormat format;
        uint64_t dataBytes;
        const char* why;
    };
    const Case cases[] = {
        {"gsm.wav", {0x31, 1, 8000, 0, 65, {2, 0, 64, 1}}, 6500, "Unknown WAVE format tag"},
        {"double.wav", {3, 1, 44100, 64, 8, {}}, 8000, "64-bit"},
        {"slow.wav", {1, 1, 6000, 16, 2, {}}, 4000, "rate of 6000 Hz is outside the 8000 to 192000 Hz"},
        {"long.wav",
         {1, 1, 8000, 8, 1, {}},
         11ull * 60 * 8000,
         "lasts 11.0 minutes; a sound may last at most 10"},
        {"huge.wav", {1, 2, 44100, 16, 4, {}}, 2200ull << 20, "2201 MB; a sound file may be at most 256 MB"},
    };
    std::string database = "A quarter.wav -1\n";
    for (const Case& c : cases)
    {
        AudioTest::WriteFormatWav((sounds / c.file).string(), c.format, c.dataBytes, someData);
        database += std::string("Id_") + c.file + " " + c.file + " -1\n";
    }
    Load(database);
    const std::string text = log.Text();
    EXPECT_EQ(log.LineCount(), static_cast<int>(std::size(cases))) << text;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string start = std::string(DatabasePath) + ": cannot load \"../Resources/Sounds/" +
                                  c.file + "\" for sound id \"Id_" + c.file + "\": ";
        const size_t at = text.find(start);
        ASSERT_NE(at, std::string::npos) << text;
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        EXPECT_TRUE(Record(std::string("Id_") + c.file).sound.IsNull());
    }
    manager->Play("A", true);
    EXPECT_FLOAT_EQ(Mix(), QuarterLevel);
}

// Every sound inside its own limits, but together past the decoded bytes all sounds may take (1 MB
// here): the one that would pass it is one line naming it and the budget, the ones before it play, and
// a smaller one after it still fits.
TEST_F(SoundManagerTest, ASoundPastTheBudgetOfAllSoundsIsOneLineAndTheOthersPlay)
{
    const std::filesystem::path sounds = resources.Resources() / "Sounds";
    struct Sound
    {
        const char* id;
        const char* file;
        size_t frames;
        int rate;
        int channels;
        bool loads;
    };
    const Sound set[] = {
        {"Music", "music.wav", 100000, Platform::MixRate, 2, true},      // 800,000 bytes at the mix rate
        {"Effect", "effect.wav", 25000, Platform::MixRate / 2, 1, true}, // 200,000
        {"Long", "long.wav", 20000, Platform::MixRate, 1, false},        // 80,000: past 1,048,576
        {"Short", "quarter.wav", 4410, Platform::MixRate, 1, true},      // 17,640
    };
    std::string database;
    for (const Sound& sound : set)
    {
        if (sound.file != std::string("quarter.wav"))
        {
            AudioTest::WriteWav((sounds / sound.file).string(),
                                AudioTest::Constant(sound.frames * static_cast<size_t>(sound.channels), 8192),
                                sound.rate, sound.channels);
        }
        database += std::string(sound.id) + " " + sound.file + " -1\n";
    }
    resources.Write(DatabaseFile, database);
    AudioEngine budgeted(AudioDevice::Mode::Offline, std::uintmax_t{1} << 20);
    ZelSoundManager manager(budgeted);
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    const std::string line = log.Text();
    EXPECT_NE(line.find(std::string(DatabasePath) +
                        ": cannot load \"../Resources/Sounds/long.wav\" for sound id \"Long\": "),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("all sounds together may take at most 1 MB"), std::string::npos) << line;
    for (const Sound& sound : set)
    {
        EXPECT_EQ(manager.Find(sound.id)->sound.IsNull(), !sound.loads) << sound.id;
    }
    EXPECT_EQ(budgeted.Device().DecodedBytes(), 800000u + 200000u + 17640u);
    manager.Play("Music", true);
    std::vector<float> out(Platform::MixChannels);
    budgeted.Device().Render(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], QuarterLevel);
}

TEST_F(SoundManagerTest, AMissingDatabaseIsOneErrorAndAnEmptyTable)
{
    manager = std::make_unique<ZelSoundManager>(audio);
    EXPECT_TRUE(manager->Table().empty());
    EXPECT_EQ(log.LineCount(), 1);
    EXPECT_NE(log.Text().find(std::string("error: Cannot open the sound database \"") + DatabasePath + "\""),
              std::string::npos)
        << log.Text();
    manager->Play("GameBGM", true);
    manager->Stop("GameBGM");
    EXPECT_EQ(Mix(), 0.0f);
}

TEST_F(SoundManagerTest, AMissingSoundFileIsOneErrorAndItsIdPlaysSilently)
{
    ZelSoundManager& sounds = Load("Gone gone.wav 0.5\nA quarter.wav -1\n");
    EXPECT_EQ(log.LineCount(), 1);
    EXPECT_NE(log.Text().find("error: " + std::string(DatabasePath) +
                              ": cannot load \"../Resources/Sounds/gone.wav\" for sound id \"Gone\""),
              std::string::npos)
        << log.Text();
    ASSERT_NE(sounds.Find("Gone"), nullptr);
    sounds.Play("Gone", true, 1.0f);
    sounds.Play("Gone");
    sounds.Play("A", true);
    EXPECT_FLOAT_EQ(Mix(), QuarterLevel);
    sounds.Stop("Gone");
    EXPECT_FALSE(Record("Gone").playing);
    EXPECT_EQ(log.LineCount(), 1);
}

// Looking an unknown id up must not file a null record under it: the next play would use that record.
TEST_F(SoundManagerTest, UnknownIdsAreIgnoredWithOneWarningEach)
{
    ZelSoundManager& sounds = Load("A quarter.wav -1\n");
    for (int frame = 0; frame < 3; ++frame)
    {
        sounds.Play("Nope");
        sounds.Play("Nope", true, 0.5f, 0);
        sounds.Stop("Nope");
        sounds.Stop("Gone");
    }
    EXPECT_EQ(sounds.Table().size(), 1u);
    EXPECT_EQ(sounds.Find("Nope"), nullptr);
    EXPECT_EQ(log.LineCount(), 2) << log.Text();
    EXPECT_NE(log.Text().find("warning: Sound id \"Nope\" is not in SoundDatabase.txt"), std::string::npos);
    EXPECT_NE(log.Text().find("warning: Sound id \"Gone\" is not in SoundDatabase.txt"), std::string::npos);
    sounds.Play("A", true);
    EXPECT_FLOAT_EQ(Mix(), QuarterLevel);
}

// Without an output device the game still starts, runs and quits with every sound call.
TEST_F(SoundManagerTest, WithoutADeviceEveryCallWorksAndOnlyMissingOrOversizedFilesAreReported)
{
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    // Without reading a file, the file system still tells that one is missing or too large.
    AudioTest::WriteFormatWav((resources.Resources() / "Sounds" / "huge.wav").string(), {}, 2200ull << 20);
    resources.Write(DatabaseFile,
                    "Music quarter.wav 0.5\nClick eighth.wav -1\nGone gone.wav -1\nHuge huge.wav -1\n");
    ZelSoundManager* sounds = ZelSoundManager::GetInstance();
    ASSERT_TRUE(AudioEngine::Exists());
    EXPECT_TRUE(AudioEngine::GetInstance()->Device().IsSilent());
    EXPECT_EQ(sounds->Table().size(), 4u);
    EXPECT_EQ(log.LineCount(), 2) << log.Text();
    EXPECT_NE(log.Text().find("gone.wav\" for sound id \"Gone\": there is no such file"), std::string::npos)
        << log.Text();
    EXPECT_NE(log.Text().find("huge.wav\" for sound id \"Huge\": the file is 2201 MB"), std::string::npos)
        << log.Text();
    for (int frame = 0; frame < 3; ++frame)
    {
        sounds->Play("Music", true, 0.3f, 0);
        sounds->Play("Click");
        sounds->Play("Gone", true);
        AudioEngine::GetInstance()->SetPaused(frame == 1);
    }
    sounds->Stop("Music");
    sounds->Stop("Click");
    EXPECT_FALSE(AudioEngine::GetInstance()->IsChannelPlaying(*sounds->Find("Click")));
}

// A state that stops and starts sounds when it is unloaded, as the exit walk does just before destroying it.
class ExitState : public KestrelEngine::GameState, public KestrelEngine::Singleton<ExitState>
{
public:
    void Load() override {}
    void Unload() override
    {
        if (ZelSoundManager::Exists())
        {
            const bool engineBefore = AudioEngine::Exists();
            ZelSoundManager* sounds = ZelSoundManager::GetInstance();
            sounds->Stop("Music");
            sounds->Play("Click");
            sounds->Play("Music", true, 0.5f);
            engineMadeAgain = engineMadeAgain || (!engineBefore && AudioEngine::Exists());
        }
    }
    static inline bool engineMadeAgain = false;
    void Init() override {}
    void Free() override {}
    void Update() override {}
    void Draw() override {}
    void DrawUI() override {}
};

// Singletons die in creation order. Whichever of the factory (owner of the records), the audio engine and the
// sound manager goes first, nothing reads a freed record or engine; ASan reports any that does.
TEST_F(SoundManagerTest, TeardownInAnyCreationOrderTouchesNoFreedMemory)
{
    resources.Write(DatabaseFile, "Music quarter.wav 0.5\nClick eighth.wav -1\n");
    const std::map<std::string, std::function<void()>> create = {
        {"AudioEngine", [] { AudioEngine::GetInstance(); }},
        {"ExitState", [] { ExitState::GetInstance(); }},
        {"Factory", [] { Factory::GetInstance(); }},
        {"ZelSoundManager", [] { ZelSoundManager::GetInstance(); }},
    };
    std::vector<std::string> order = {"AudioEngine", "ExitState", "Factory", "ZelSoundManager"};
    int orders = 0;
    do
    {
        std::string named;
        for (const std::string& name : order)
        {
            create.at(name)();
            named += name + " ";
        }
        SCOPED_TRACE(named);
        ASSERT_EQ(AudioEngine::GetInstance()->Device().GetMode(), AudioDevice::Mode::Output); // mixing thread
        ZelSoundManager::GetInstance()->Play("Music", true, 0.7f);
        ZelSoundManager::GetInstance()->Play("Click");
        KestrelEngine::DestroySingletons();
        EXPECT_FALSE(ZelSoundManager::Exists());
        EXPECT_FALSE(ExitState::engineMadeAgain); // a dead engine is not opened again for a late call
        ExitState::engineMadeAgain = false;
        EXPECT_FALSE(Factory::Exists());
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}
// The game's own database, read from the run folder as the game reads it.
TEST(ZelSoundManagerShipped, TheShippedDatabaseLoadsEveryRecordWithoutAComplaint)
{
    CoreTest::SingletonSweep sweep;
    CoreTest::LogCapture log;
    KestrelEngine::LoadGameDataPaths();
    AudioEngine audio(AudioDevice::Mode::Offline);
    ZelSoundManager sounds(audio);
    EXPECT_EQ(log.Text(), "");
    EXPECT_GE(sounds.Table().size(), 42u);
    for (const auto& [id, record] : sounds.Table())
    {
        EXPECT_FALSE(record->sound.IsNull()) << id;
    }
    // Far inside the budget of all sounds, so a designer's long music still fits beside them.
    EXPECT_LT(audio.Device().DecodedBytes() * 16, AudioDevice::DefaultSoundBudget);
}
} // namespace
