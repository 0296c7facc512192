// The forms one cell of a layer takes, through the game's layer and the editor's reader: a cell the game
// draws as a tile, the editor paints as that tile; one the game leaves empty or makes a spawn point of,
// the editor does too; one the game logs as an unknown tile code, the editor refuses, naming it.
#include "editor/EditorCsvFile.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "game/map/ZelMap.h"
#include "support/TempResources.h"
#include "support/TestNames.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>

using namespace KestrelEngine;

namespace
{
enum class Seen
{
    Tile,    // the game draws it; the editor paints it
    Nothing, // no tile, no line
    Point,   // a spawn point of the cell's name
    Unknown, // the game logs an unknown tile code; the editor refuses the file
};

struct CellForm
{
    const char* what;
    // The field as the file holds it, between "0," and ",".
    std::string field;
    Seen seen;
    // The code drawn, the point's name or the text named as unknown.
    std::string cell = "";
};

void PrintTo(const CellForm& form, std::ostream* out)
{
    *out << form.what;
}

const std::vector<CellForm>& CellForms()
{
    static const std::vector<CellForm> forms = {
        {"a code", "3_1_6", Seen::Tile, "3_1_6"},
        {"a code of a negative tileset", "-2_0_31", Seen::Tile, "-2_0_31"},
        {"a quoted code", "\"3_1_7\"", Seen::Tile, "3_1_7"},
        {"a code with spaces around", " 3_1_6\t", Seen::Tile, "3_1_6"},
        {"no tile", "0", Seen::Nothing},
        {"an empty cell", "", Seen::Nothing},
        {"a spawn point", "p", Seen::Point, "p"},
        {"a numbered spawn point", "p1", Seen::Point, "p1"},
        {"text after the numbers", "3_1_7x", Seen::Unknown, "3_1_7x"},
        {"a doubled quote inside", "\"3_1\"\"_6\"", Seen::Unknown, "3_1\"\"_6"},
        {"a quote after a number", "1\"", Seen::Unknown, "1\""},
        {"a column off the sheet", "3_32_0", Seen::Unknown, "3_32_0"},
        {"a row off the sheet", "3_0_32", Seen::Unknown, "3_0_32"},
        {"a leading zero", "3_01_6", Seen::Unknown, "3_01_6"},
        {"a leading zero in the tileset", "03_1_6", Seen::Unknown, "03_1_6"},
        {"a fourth number", "3_1_6_0", Seen::Unknown, "3_1_6_0"},
        {"a space inside", "3_1 _6", Seen::Unknown, "3_1 _6"},
        {"text after the tileset", "3x_1_6", Seen::Unknown, "3x_1_6"},
        {"two zeros", "00", Seen::Unknown, "00"},
        {"a code of tileset 0", "0_1_6", Seen::Unknown, "0_1_6"},
        {"the spawn marker's tileset", "-1_1_6", Seen::Unknown, "-1_1_6"},
        {"a capital P", "P1", Seen::Unknown, "P1"},
    };
    return forms;
}

// The game's tile lists and the editor's sheets, both from one tileset list; the codes 3_1_6 and 3_1_7
// are solid.
class LayerCellForms : public ::testing::TestWithParam<CellForm>
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        resources.WriteDataPaths();
        LoadEngineDataPaths();
        LoadGameDataPaths();
        tilesets.clear();
        tileDictionary.clear();
        solidTileCodes.clear();
        resources.Write(
            "Data/Game/MapTilesetData.txt",
            "1 Tilesheet_Default.png 32 32\n3 Tilesheet_Metal.png 32 32\n-2 Tilesheet_Cave.png 32 32\n");
        resources.Write("Data/Game/MapCollisionData.txt", "3_1_6 3_1_7\n");
        ZelMap::LoadTileData();
    }

    std::string WriteLayer(const std::string& field)
    {
        resources.Write("Data/Game/Layer.csv", "0," + field + ",\n");
        return GamePath(GameKey::DataFolder) + "Layer.csv";
    }

    TestSupport::TempResources resources;
    const std::map<int, std::string> sheets = {
        {1, "Tilesheet_Default.png"}, {3, "Tilesheet_Metal.png"}, {-2, "Tilesheet_Cave.png"}};
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_P(LayerCellForms, TheGameAndTheEditorAgree)
{
    const CellForm& form = GetParam();
    const std::string path = WriteLayer(form.field);

    // The game: its column 2 is the editor's column 1 (its column 0 is empty, the line's first
    // character is not read).
    CoreTest::LogCapture gameLog;
    ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
    ASSERT_TRUE(layer->Load(path));
    const std::string gameText = gameLog.Text();
    ASSERT_EQ(layer->cols, 4);
    const Mesh* tile = layer->tiles[0][2].get();
    const bool drawn = tile != nullptr && tile->modelMatrix[0] != 0.0f;
    EXPECT_EQ(drawn, form.seen == Seen::Tile);
    EXPECT_EQ(layer->IsSolid(2, 0), form.seen == Seen::Tile && solidTileCodes.count(form.cell) == 1);
    EXPECT_EQ(layer->namedPoints.count(form.cell), form.seen == Seen::Point ? 1u : 0u);
    if (form.seen == Seen::Tile)
    {
        EXPECT_EQ(layer->cells[0][2], form.cell);
        EXPECT_NE(ZelMap::FindTile(layer->cells[0][2]), nullptr);
    }
    const std::string unknown = "unknown tile code \"" + form.cell + "\"";
    EXPECT_EQ(gameText,
              form.seen == Seen::Unknown ? "error: Tile layer \"" + path + "\": " + unknown + "\n" : "");

    // The editor.
    CoreTest::LogCapture editorLog;
    EditorCsvFile::Layer read;
    std::string status;
    const bool loaded = EditorCsvFile::Read(path, {sheets, 32, 32}, read, status);
    if (form.seen == Seen::Unknown)
    {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(read.width, 0);
        EXPECT_TRUE(read.painted.empty());
        const std::string why = "line 1, column 2: bad tile code \"" + form.cell + "\"";
        EXPECT_EQ(status, "Not loaded: " + path + ", " + why);
        EXPECT_EQ(editorLog.Text(), "error: Tile-map editor: \"" + path + "\" refused: " + why + "\n");
        return;
    }
    ASSERT_TRUE(loaded) << status;
    EXPECT_EQ(status, "Loaded " + path);
    EXPECT_EQ(editorLog.Text(), "");
    ASSERT_EQ(read.width, 2);
    if (form.seen == Seen::Nothing)
    {
        EXPECT_TRUE(read.painted.empty());
        return;
    }
    ASSERT_EQ(read.painted.size(), 1u);
    EXPECT_EQ(read.painted[0].column, 1);
    EXPECT_EQ(read.painted[0].tilesetId == -1, form.seen == Seen::Point);
    EXPECT_EQ(EditorCsvFile::CellText(read.painted[0]), form.cell);
}

INSTANTIATE_TEST_SUITE_P(Editor, LayerCellForms, ::testing::ValuesIn(CellForms()),
                         [](const ::testing::TestParamInfo<CellForm>& info)
                         { return TestSupport::TestNameFrom(info.param.what); });

namespace
{
// A row's first field as the game and the editor read it.
struct FirstField
{
    const char* what;
    std::string line;
    int gameColumn;      // where the game draws 3_1_6; -1 when it draws none
    std::string gameLog; // the unknown code the game logs, if any
    int editorColumn;    // where the editor paints 3_1_6
};

class LayerFirstField : public LayerCellForms
{
};
} // namespace

// The game leaves out a row's first character: the first field without it, or the "," after an empty first
// field, which moves that row one column left. The editor reads every field where it stands and saves an
// empty cell as "0", so a row that begins with "," moves one column right in the game once the editor has
// saved it, and a tile in the editor's first column is another code to the game.
TEST_F(LayerFirstField, IsWhereTheGameAndTheEditorDiffer)
{
    const FirstField cases[] = {
        {"the editor's form: 0 first", "0,3_1_6,", 2, "", 1},
        {"a bare leading comma", ",3_1_6,", 1, "", 1},
        {"a blank first field", " ,3_1_6,", 1, "", 1},
        {"a quoted empty first field", "\"\",3_1_6,", 1, "", 1},
        {"a tile in the first field", "3_1_6,0,", -1, "_1_6", 0},
    };
    for (const FirstField& c : cases)
    {
        SCOPED_TRACE(c.what);
        resources.Write("Data/Game/Layer.csv", c.line + "\n");
        const std::string path = GamePath(GameKey::DataFolder) + "Layer.csv";

        CoreTest::LogCapture gameLog;
        ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
        ASSERT_TRUE(layer->Load(path));
        for (int column = 0; column < layer->cols; ++column)
        {
            const Mesh* tile = layer->tiles[0][static_cast<std::size_t>(column)].get();
            const bool drawn = tile != nullptr && tile->modelMatrix[0] != 0.0f;
            EXPECT_EQ(drawn, column == c.gameColumn) << "game column " << column;
        }
        EXPECT_EQ(gameLog.Text(), c.gameLog.empty() ? ""
                                                    : "error: Tile layer \"" + path +
                                                          "\": unknown tile code \"" + c.gameLog + "\"\n");

        EditorCsvFile::Layer read;
        std::string status;
        ASSERT_TRUE(EditorCsvFile::Read(path, {sheets, 32, 32}, read, status)) << status;
        ASSERT_EQ(read.painted.size(), 1u);
        EXPECT_EQ(read.painted[0].column, c.editorColumn);
        EXPECT_EQ(EditorCsvFile::CellText(read.painted[0]), "3_1_6");
    }
}
