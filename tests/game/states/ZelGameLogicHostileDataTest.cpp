// Hostile level files: each is met with one error line naming the file, the level still runs, and what it
// holds stays within the level's bounds (layers, cells, objects), however large the file.
#include "LevelRun.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataWord.h"
#include "engine/core/GameObject.h"
#include "game/map/ZelMap.h"
#include <filesystem>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
constexpr int kLevel = 4;
constexpr const char* kFloorLayer = "Floor 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n";

std::string Repeat(const std::string& text, std::size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
    {
        all += text;
    }
    return all;
}

class HostileLevel : public StatesTest::LevelRun
{
protected:
    HostileLevel()
    {
        resources.Write("Data/Game/Floor.csv", "0,0,0,0,0,\n0,0,p,0,0,\n0,1_1_7,1_1_7,1_1_7,1_1_7,\n");
        resources.Write("Objects/Marker.txt", "GameObject Marker null 1 0.5\n");
    }

    void WriteLevel(const std::string& mapData, const std::string& levelData)
    {
        resources.Write("Data/Game/MapData_" + std::to_string(kLevel) + ".txt", mapData);
        resources.Write("Data/Game/LevelData_" + std::to_string(kLevel) + ".txt", levelData);
    }

    // Enters the level and runs a second of frames: the game goes on.
    void Play()
    {
        EnterLevel(kLevel);
        Frames(50);
        EXPECT_TRUE(InGame());
    }

    // The one line the level logged, which must name file (the level's "MapData" or "LevelData").
    void ExpectOneLineNaming(const CoreTest::LogCapture& log, const std::string& file)
    {
        const std::vector<std::string> lines = log.Complaints();
        ASSERT_EQ(lines.size(), 1u) << log.ComplaintText();
        EXPECT_NE(lines[0].find("\"" + GamePath(GameKey::DataFolder) + file + "\""), std::string::npos)
            << lines[0];
    }

    static std::string MapDataFile() { return "MapData_" + std::to_string(kLevel) + ".txt"; }
    static std::string LevelDataFile() { return "LevelData_" + std::to_string(kLevel) + ".txt"; }

    long long LevelCells() const
    {
        long long cells = 0;
        for (const ZelMap* layer : game->LayersOf(kLevel))
        {
            for (const auto& row : layer->cells)
            {
                cells += static_cast<long long>(row.size()) - 1; // one spare per row
            }
        }
        return cells;
    }
};
} // namespace

TEST_F(HostileLevel, LayerRecordsPastTheCapAreIgnored)
{
    // 200 records over the cap, every one naming the same small CSV.
    WriteLevel(Repeat(kFloorLayer, ZelGameLogic::kMaxLayerRecords + 200), "Marker 0 0 0 1 1 0\n");
    CoreTest::LogCapture log;
    Play();
    ExpectOneLineNaming(log, MapDataFile());
    EXPECT_EQ(game->LayersOf(kLevel).size(), ZelGameLogic::kMaxLayerRecords);
}

TEST_F(HostileLevel, LayersPastTheLevelsCellBoundStayEmpty)
{
    // Layers of 200 x 201 cells (the cut adds one), each within a layer's limit, all "0" so they make no
    // quads; five of them pass the level's bound.
    const std::string row = Repeat("0,", 200) + "\n";
    resources.Write("Data/Game/Big.csv", Repeat(row, 200));
    const std::string big = "Big 0 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n";
    WriteLevel(std::string(kFloorLayer) + Repeat(big, 5), "Marker 0 0 0 1 1 0\n");
    CoreTest::LogCapture log;
    Play();
    ExpectOneLineNaming(log, MapDataFile());
    EXPECT_EQ(game->LayersOf(kLevel).size(), 6u);
    EXPECT_LE(LevelCells(), ZelGameLogic::kMaxLevelCells);
    EXPECT_GT(LevelCells(), 3 * 200 * 201) << "the layers within the bound are read";
    EXPECT_TRUE(game->LayersOf(kLevel).back()->cells.empty());
    ASSERT_NE(game->currentLayer, nullptr);
    EXPECT_FALSE(game->currentLayer->namedPoints.empty());
}

TEST_F(HostileLevel, ObjectRecordsPastTheCapAreIgnored)
{
    WriteLevel(kFloorLayer, Repeat("Marker 0 0 0 1 1 0\n", ZelGameLogic::kMaxObjectRecords + 1000));
    CoreTest::LogCapture log;
    Play();
    ExpectOneLineNaming(log, LevelDataFile());
    EXPECT_EQ(game->ObjectsOf(kLevel).size(), ZelGameLogic::kMaxObjectRecords);
    // A revisit meets the same file and stops at the same record, without another line.
    EnterLevel(0);
    EnterLevel(kLevel);
    EXPECT_EQ(game->ObjectsOf(kLevel).size(), ZelGameLogic::kMaxObjectRecords);
    EXPECT_EQ(log.Complaints().size(), 1u) << log.Text();
}

TEST_F(HostileLevel, AnArchetypeNameThatCannotBeAFileNameIsRefusedAndEchoedShort)
{
    const struct
    {
        const char* what;
        std::string name;
    } cases[] = {
        {"a 1 MB word", std::string(1 << 20, 'A')},
        {"a name over the file system's limit", std::string(kMaxFileNameWord + 1, 'B')},
        {"a climb out of the archetype folder", "../Data/Game/Marker"},
        {"an absolute path", "/etc/passwd"},
        {"an empty part", "Zel//Marker"},
    };
    int n = kLevel;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        resources.Write("Data/Game/MapData_" + std::to_string(n) + ".txt", kFloorLayer);
        resources.Write("Data/Game/LevelData_" + std::to_string(n) + ".txt",
                        c.name + " 0 0 0 1 1 0\nMarker 5 5 0 1 1 0\n");
        CoreTest::LogCapture log;
        EnterLevel(n);
        Frames(5);
        const std::vector<std::string> lines = log.Complaints();
        ASSERT_EQ(lines.size(), 1u) << log.ComplaintText();
        EXPECT_NE(lines[0].find("LevelData_" + std::to_string(n) + ".txt\""), std::string::npos) << lines[0];
        EXPECT_LE(lines[0].size(), 300u);
        ASSERT_EQ(game->ObjectsOf(n).size(), 2u);
        EXPECT_FALSE(game->ObjectsOf(n)[0]->active) << "a stand-in keeps the record's place";
        EXPECT_EQ(game->ObjectsOf(n)[1]->archetypeName, "Marker");
        ++n;
    }
}

// A layer name becomes a file name, so one past the file system's limit is refused as the record is read:
// by name, echoed short, with the limit, and the layer stays empty.
TEST_F(HostileLevel, ALayerNamePastTheFileNameLimitIsRefusedByNameWithTheLimit)
{
    const struct
    {
        const char* what;
        std::string name;
    } cases[] = {
        {"one character past the limit", std::string(kMaxFileNameWord + 1, 'L')},
        // Just under the size a data file may have: a larger file is refused whole.
        {"a 3 MB word", std::string(std::size_t{3} << 20, 'M')},
    };
    int n = kLevel;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string file = "MapData_" + std::to_string(n) + ".txt";
        resources.Write("Data/Game/" + file,
                        std::string(kFloorLayer) + c.name + " 0 -1 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
        resources.Write("Data/Game/LevelData_" + std::to_string(n) + ".txt", "Marker 5 5 0 1 1 0\n");
        CoreTest::LogCapture log;
        EnterLevel(n);
        Frames(5);
        EXPECT_TRUE(InGame());
        const std::vector<std::string> lines = log.Complaints();
        ASSERT_EQ(lines.size(), 1u) << log.ComplaintText().substr(0, 1000);
        EXPECT_NE(lines[0].find("\"" + GamePath(GameKey::DataFolder) + file + "\": layer name \"" +
                                EchoWord(c.name) + "\" is longer than 255 characters"),
                  std::string::npos)
            << lines[0];
        EXPECT_LE(lines[0].size(), 300u);
        ASSERT_EQ(game->LayersOf(n).size(), 2u);
        EXPECT_TRUE(game->LayersOf(n)[1]->cells.empty());
        EXPECT_EQ(game->LayersOf(n)[1]->csvPath, "");
        ++n;
    }
}

TEST_F(HostileLevel, AHugeTileCodeIsEchoedShort)
{
    resources.Write("Data/Game/Floor.csv",
                    "0,0,0,0,0,\n0,0,p,0,0,\n0,1_1_7,1_1_7," + std::string(100000, 'X') + ",1_1_7,\n");
    WriteLevel(kFloorLayer, "Marker 0 0 0 1 1 0\n");
    CoreTest::LogCapture log;
    Play();
    const std::vector<std::string> lines = log.Complaints();
    ASSERT_EQ(lines.size(), 1u) << log.ComplaintText().substr(0, 1000);
    EXPECT_NE(lines[0].find("Floor.csv\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::string(kEchoedWordChars, 'X') + "...\""), std::string::npos) << lines[0];
    EXPECT_LE(lines[0].size(), 300u);
}

TEST_F(HostileLevel, ARefusedLayerIsNamedInTheLineAboutItsMissingSpawnPoint)
{
    // One row past the layer limit.
    resources.Write("Data/Game/Floor.csv", Repeat("0,1_1_7,\n", 501));
    WriteLevel(kFloorLayer, "Marker 0 0 0 1 1 0\n");
    CoreTest::LogCapture log;
    Play();
    const std::vector<std::string> lines = log.Complaints();
    ASSERT_EQ(lines.size(), 2u) << log.ComplaintText();
    const std::string floor = "\"" + GamePath(GameKey::DataFolder) + "Floor.csv\"";
    EXPECT_NE(lines[0].find(floor + " refused"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(floor + ": no cells were read"), std::string::npos) << lines[1];
}

TEST_F(HostileLevel, AMissingCrateArchetypeIsReportedOnceForItsFile)
{
    std::filesystem::remove(resources.Resources() / "Objects" / "Crate.txt");
    WriteLevel(kFloorLayer, "Crate 100 -64 0 64 64 0\nBoxSpawner 200 -64 0 96 96 0\n");
    CoreTest::LogCapture log;
    Play();
    const std::vector<std::string> lines = log.Complaints();
    ASSERT_EQ(lines.size(), 1u) << log.ComplaintText();
    EXPECT_NE(lines[0].find("Crate.txt\" could not be opened"), std::string::npos) << lines[0];
}
