// A pipe, a folder or an endless device at the name of a data file: one line naming it, the loader
// returns at once, the process's memory stays as without the file, and the game goes on without it.
#include "LevelRun.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/DataWord.h"
#include "engine/core/GameObject.h"
#include "game/audio/ZelSoundManager.h"
#include "game/map/ZelMap.h"
#include "game/ui/DialogueLineReader.h"
#include "game/ui/ZelDialogueSystem.h"
#include "support/LoadWatch.h"
#include "support/OddFile.h"
#include "support/TempResources.h"
#include <functional>
#include <string>
#include <vector>

using namespace KestrelEngine;
using TestSupport::OddFile;

namespace
{
// A stuck open or an endless read is far past these (and inside the 120 s a test case may take); a
// loader that refuses the file is far inside them.
constexpr std::chrono::seconds kDeadline{60};
constexpr std::size_t kMaxGrowth = std::size_t{256} << 20;

// The first complaint is the refusal naming path and what stands there; after it come only the lines that
// say what the file's absence means.
void ExpectOneRefusal(const CoreTest::LogCapture& log, const std::string& path, OddFile::Kind kind,
                      std::size_t consequences = 0)
{
    const std::vector<std::string> lines = log.Complaints();
    ASSERT_EQ(lines.size(), 1u + consequences) << log.ComplaintText().substr(0, 2000);
    EXPECT_NE(lines[0].find("\"" + path + "\" is not read: it is a " + OddFile::Word(kind) +
                            ", not a regular file"),
              std::string::npos)
        << lines[0];
}

class OddLevelFile : public StatesTest::LevelRun
{
protected:
    static constexpr const char* kLayer = " 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n";

    // Level n with one layer "Floor<n>", which has the spawn point, and one object of archetype "Marker<n>".
    void WriteLevel(int n)
    {
        const std::string tag = std::to_string(n);
        resources.Write("Data/Game/Floor" + tag + ".csv",
                        "0,0,0,0,0,\n0,0,p,0,0,\n0,1_1_7,1_1_7,1_1_7,1_1_7,\n");
        resources.Write("Objects/Marker" + tag + ".txt", "GameObject Marker null 1 0.5\n");
        resources.Write("Data/Game/MapData_" + tag + ".txt", "Floor" + tag + kLayer);
        resources.Write("Data/Game/LevelData_" + tag + ".txt", "Marker" + tag + " 5 5 0 1 1 0\n");
    }
};

struct LevelCase
{
    const char* what;
    std::string (*file)(const std::string& tag); // below Resources
    std::size_t layers;
    bool layerFilled;
    std::size_t objects;
    bool objectActive;        // not a stand-in
    std::size_t consequences; // lines after the refusal, as when the file is missing
};
} // namespace

TEST_F(OddLevelFile, IsRefusedByNameAndTheLevelPlaysWithoutIt)
{
    const LevelCase cases[] = {
        // Without its map data the level has no layer, and the player stands at the origin.
        {"map data", [](const std::string& tag) { return "Data/Game/MapData_" + tag + ".txt"; }, 0, false, 1,
         true, 1},
        {"level data", [](const std::string& tag) { return "Data/Game/LevelData_" + tag + ".txt"; }, 1, true,
         0, false, 0},
        // Without its only layer the level has no spawn point either.
        {"a layer", [](const std::string& tag) { return "Data/Game/Floor" + tag + ".csv"; }, 1, false, 1,
         true, 1},
        {"an archetype", [](const std::string& tag) { return "Objects/Marker" + tag + ".txt"; }, 1, true, 1,
         false, 0},
    };
    int n = 4;
    for (const LevelCase& c : cases)
    {
        for (const OddFile::Kind kind : OddFile::kAll)
        {
            SCOPED_TRACE(std::string(c.what) + " as a " + OddFile::Word(kind));
            const std::string tag = std::to_string(n);
            WriteLevel(n);
            const std::string file = c.file(tag);
            OddFile::Place(resources.Resources() / file, kind);
            CoreTest::LogCapture log;
            {
                TestSupport::LoadWatch watch(std::string("entering a level with ") + c.what + " as a " +
                                                 OddFile::Word(kind),
                                             kDeadline, kMaxGrowth);
                EnterLevel(n);
                Frames(5);
            }
            EXPECT_TRUE(InGame());
            ExpectOneRefusal(log, "../Resources/" + file, kind, c.consequences);
            ASSERT_EQ(game->LayersOf(n).size(), c.layers);
            if (c.layers > 0)
            {
                EXPECT_EQ(game->LayersOf(n)[0]->cells.empty(), !c.layerFilled);
            }
            const std::vector<GameObject*>& objects = game->ObjectsOf(n);
            ASSERT_EQ(objects.size(), c.objects);
            if (c.objects > 0)
            {
                EXPECT_EQ(objects[0]->active, c.objectActive);
            }
            ++n;
        }
    }
}

namespace
{
// The data read outside a level, each with the loader that reads it and what it holds without the file.
class OddGameFile : public ::testing::Test
{
protected:
    OddGameFile() { WriteGoodFiles(); }

    // The data-path file and the tile lists, so that only the file of a case is missing or odd.
    void WriteGoodFiles() const
    {
        resources.WriteGameDataPaths();
        LoadGameDataPaths();
        resources.Write("Data/Game/MapTilesetData.txt", "1 Tiles.png 2 2\n");
        resources.Write("Data/Game/MapCollisionData.txt", "1_0_0\n");
    }

    CoreTest::SingletonSweep sweep;
    TestSupport::TempResources resources;
    AudioEngine audio{Platform::AudioDevice::Mode::Offline};
};

struct GameFileCase
{
    const char* file; // below Resources
    // Reads the file as the game does; true when what it holds is as without the file.
    std::function<bool(AudioEngine&)> loadsNothing;
};

bool NoDialogue(const std::string& name, DialogueLineReader reader)
{
    ZelDialogueSystem::Table table;
    ZelDialogueSystem::ReadTable(GamePath(GameKey::DataFolder) + name, table, reader);
    return table.empty();
}
} // namespace

TEST_F(OddGameFile, IsRefusedByNameAndTheGameGoesOnWithoutIt)
{
    const GameFileCase cases[] = {
        {"Data/Game/DialogueData.txt", [](AudioEngine&)
         { return NoDialogue(ZelDialogueSystem::kDialogueFile, ZelDialogueSystem::BoxLines()); }},
        {"Data/Game/VoiceData.txt",
         [](AudioEngine&) {
             return NoDialogue(ZelDialogueSystem::kVoiceFile, DialogueLineReader::ForWords(kMaxFileNameWord));
         }},
        {"Data/Game/SoundDatabase.txt",
         [](AudioEngine& audio) { return ZelSoundManager(audio).Table().empty(); }},
        {"Data/Game/MapTilesetData.txt",
         [](AudioEngine&)
         {
             ZelMap::LoadTileData();
             return tileDictionary.empty();
         }},
        {"Data/Game/MapCollisionData.txt",
         [](AudioEngine&)
         {
             ZelMap::LoadTileData();
             return solidTileCodes.empty();
         }},
        {"Data/datapath_game.txt",
         [](AudioEngine&)
         {
             LoadGameDataPaths();
             return GamePath(GameKey::DataFolder).empty();
         }},
        {"Data/datapath_engine.txt",
         [](AudioEngine&)
         {
             LoadEngineDataPaths();
             return EnginePath(EngineKey::FragmentShader).empty();
         }},
    };
    for (const GameFileCase& c : cases)
    {
        for (const OddFile::Kind kind : OddFile::kAll)
        {
            SCOPED_TRACE(std::string(c.file) + " as a " + OddFile::Word(kind));
            WriteGoodFiles();
            LoadGameDataPaths();
            tileDictionary.clear();
            solidTileCodes.clear();
            OddFile::Place(resources.Resources() / c.file, kind);
            CoreTest::LogCapture log;
            bool nothing = false;
            {
                TestSupport::LoadWatch watch(
                    std::string("reading ") + c.file + " as a " + OddFile::Word(kind), kDeadline, kMaxGrowth);
                nothing = c.loadsNothing(audio);
            }
            EXPECT_TRUE(nothing);
            ExpectOneRefusal(log, std::string("../Resources/") + c.file, kind);
            std::filesystem::remove(resources.Resources() / c.file);
        }
    }
}
