/*
 * Tests ZelMap without a window. It covers reading the tileset and solid-code lists into the
 * global tables tilesets, tileDictionary and solidTileCodes, building layers from CSV files and
 * from MapData records, and the draw window, depth test, fades and blend settings. The fixture
 * writes a temporary Resources tree whose datapath file points the game's folders into it. It also
 * empties the global tables, the MapAlpha flag and the gas hook, and gives layers a player body
 * through its playerBody slot. Tests write both lists with WriteTileData and call
 * ZelMap::LoadTileData before loading any layer, because a layer's codes are looked up, and
 * unknown ones logged, when it loads.
 */
#include "game/map/ZelMap.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/RigidBody.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

using namespace KestrelEngine;

namespace
{
// A temp Resources tree with the game's data paths, the tile dictionaries cleared, and a player body.
class ZelMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        resources = std::make_unique<TestSupport::TempResources>();
        // Four folder lines; the paths seen later show that the first is the data folder and the
        // third is the texture folder.
        resources->Write("Data/datapath_game.txt",
                         "../Resources/Data/Game/\n../Resources/Objects/\n../Resources/Textures/Game/\n"
                         "../Resources/Sounds/\n");
        LoadGameDataPaths();
        // These tables are globals that outlive a single test, so each test starts with them
        // empty.
        tilesets.clear();
        tileDictionary.clear();
        solidTileCodes.clear();
        mapAlphaActive = false;
        ZelMap::playerInGasForm = nullptr;
        GameObject* playerObject = Factory::GetInstance()->Create<GameObject>();
        playerBody = playerObject->AddComponent<RigidBody>();
    }

    // GasFormComesThroughTheHook installs a lambda bound to one of its locals; clearing the hook
    // keeps that lambda from being called after the test ends.
    void TearDown() override { ZelMap::playerInGasForm = nullptr; }

    void WriteTileData(const std::string& tilesetList, const std::string& solidList)
    {
        resources->Write("Data/Game/MapTilesetData.txt", tilesetList);
        resources->Write("Data/Game/MapCollisionData.txt", solidList);
    }

    // Every layer is read from the same Layer.csv, which is the name that log messages are
    // expected to contain.
    ZelMap* LayerFromCsv(const std::string& csv)
    {
        resources->Write("Data/Game/Layer.csv", csv);
        ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
        // The layer holds the slot's address, so reassigning playerBody later changes the body the
        // layer follows.
        layer->player = &playerBody;
        EXPECT_TRUE(layer->Load(GamePath(GameKey::DataFolder) + "Layer.csv"));
        return layer;
    }

    void PutPlayer(float x, float y, float z = 0.0f)
    {
        playerBody->OwnerTransform()->position = Vec3(x, y, z);
    }

    std::unique_ptr<TestSupport::TempResources> resources;
    RigidBody* playerBody = nullptr;
    CoreTest::SingletonSweep sweep;
};

float Round(float value)
{
    // Rounds to three decimals so computed alphas compare exactly with literals: 0.6000001 becomes
    // 600 / 1000, which is 0.6f.
    return static_cast<float>(static_cast<int>(value * 1000.0f + 0.5f)) / 1000.0f;
}
} // namespace

TEST_F(ZelMapTest, TilesetRecordGivesOneCodePerSheetCell)
{
    // Records are "id file columns rows" and ids may be negative. Each sheet gives one code
    // id_column_row per cell, here 4 × 2 + 1 × 1 = 9 codes.
    WriteTileData("3 Tiles.png 4 2\n-2 Negative.png 1 1\n", "");
    ZelMap::LoadTileData();
    std::set<std::string> codes;
    for (const auto& [code, tile] : tileDictionary)
    {
        codes.insert(code);
    }
    EXPECT_EQ(codes, (std::set<std::string>{"3_0_0", "3_0_1", "3_1_0", "3_1_1", "3_2_0", "3_2_1", "3_3_0",
                                            "3_3_1", "-2_0_0"}));
    const TileRef* tile = ZelMap::FindTile("3_2_1");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->row, 1);
    EXPECT_EQ(tile->column, 2);
    EXPECT_EQ(tile->tilesetId, 3);
    EXPECT_EQ(ZelMap::FindTile("3_4_0"), nullptr);
    // FindTile looks a code up without inserting it, unlike operator[] on the table.
    EXPECT_EQ(tileDictionary.count("3_4_0"), 0u); // looking did not insert
    ASSERT_EQ(tilesets.count(3), 1u);
    EXPECT_EQ(tilesets[3]->columns, 4);
    EXPECT_EQ(tilesets[3]->rows, 2);
    EXPECT_EQ(tilesets[3]->texturePath, "../Resources/Textures/Game/Tiles.png");
}

TEST_F(ZelMapTest, TileShowsItsSheetCell)
{
    WriteTileData("3 Tiles.png 4 2\n", "3_2_1\n");
    ZelMap::LoadTileData();
    ZelMap* layer = LayerFromCsv("0,3_2_1,\n");
    // CSV column k becomes layer column k + 1: the loader adds an empty column 0, turns "0" into
    // an empty cell, and the trailing comma supplies the last cell.
    Mesh* tile = layer->tiles[0][2].get(); // cells "", "" (the editor's "0"), 3_2_1, ""
    ASSERT_NE(tile, nullptr);
    // Column 2 of 4 spans u 0.5 to 0.75, and row 1 of 2, counted from the bottom, spans v 0.5 to
    // 1.0.
    EXPECT_FLOAT_EQ(tile->vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(tile->vertices[3].u, 0.75f);
    EXPECT_FLOAT_EQ(tile->vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(tile->vertices[3].v, 1.0f);
    // A non-zero scale marks a visible tile; hidden cells get a zero-scaled mesh.
    EXPECT_NE(tile->modelMatrix[0], 0.0f);
    // IsSolid takes the column first, then the row.
    EXPECT_TRUE(layer->IsSolid(2, 0));
}

TEST_F(ZelMapTest, TilesShareTheEngineOwnedSheetAndNeverFreeIt)
{
    WriteTileData("3 Tiles.png 4 2\n4 Other.png 1 1\n", "");
    ZelMap::LoadTileData();
    ZelMap* layer = LayerFromCsv("0,3_2_1,3_0_0,4_0_0,\n");
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    // The texture cache is keyed by the full texture path.
    const auto sheet = graphics->textureCache.find("../Resources/Textures/Game/Tiles.png");
    ASSERT_NE(sheet, graphics->textureCache.end());
    for (int column : {2, 3})
    {
        const Mesh* tile = layer->tiles[0][column].get();
        ASSERT_NE(tile, nullptr);
        // Tiles from one sheet share its cached texture, which is marked as the engine's to free.
        EXPECT_EQ(tile->texture, sheet->second) << "column " << column;
        EXPECT_TRUE(tile->usesSharedTexture);
        EXPECT_TRUE(tile->textureOwnedByEngine);
    }
    EXPECT_EQ(layer->tiles[0][4]->texture->name, "../Resources/Textures/Game/Other.png");

    // Freeing the tiles (a level change) leaves the sheet to the engine for the next visit.
    layer->FreeGrids();
    // After FreeGrids the cache still holds the sheet, and its texture keeps its name, so the
    // object is still alive.
    ASSERT_EQ(graphics->textureCache.count("../Resources/Textures/Game/Tiles.png"), 1u);
    EXPECT_EQ(sheet->second->name, "../Resources/Textures/Game/Tiles.png");
    ZelMap* again = LayerFromCsv("0,3_2_1,\n");
    // A layer loaded again gets back that very same texture pointer.
    EXPECT_EQ(again->tiles[0][2]->texture, sheet->second);
}

TEST_F(ZelMapTest, SolidCodeOfNoTilesetIsSolidAndInvisibleEmptyCellIsNeither)
{
    // One solid-list line may hold several codes. 9_9_9 is solid even though no tileset gives it a
    // picture.
    WriteTileData("3 Tiles.png 4 2\n", "9_9_9 3_0_0\n");
    ZelMap::LoadTileData();
    CoreTest::LogCapture log;
    ZelMap* layer = LayerFromCsv("0,9_9_9,3_1_1,\n");
    // Cells: "", "" (the editor's "0"), 9_9_9, 3_1_1, "".
    ASSERT_EQ(layer->cols, 5);
    EXPECT_TRUE(layer->IsSolid(2, 0));
    ASSERT_NE(layer->tiles[0][2], nullptr);
    // Both diagonal scale entries are zero: the wall exists for collision but draws nothing.
    EXPECT_EQ(layer->tiles[0][2]->modelMatrix[0], 0.0f);
    EXPECT_EQ(layer->tiles[0][2]->modelMatrix[5], 0.0f);
    EXPECT_FALSE(layer->IsSolid(3, 0)); // shown, not listed as solid
    for (int column : {0, 1, 4})
    {
        EXPECT_FALSE(layer->IsSolid(column, 0)) << column;
        // Empty cells also get a mesh, zero-scaled.
        EXPECT_EQ(layer->tiles[0][column]->modelMatrix[0], 0.0f) << column;
    }
    EXPECT_EQ(log.Text(), ""); // an invisible wall is not a mistake
}

TEST_F(ZelMapTest, UnknownCodeIsLoggedOnceWithTheFile)
{
    WriteTileData("1 Tiles.png 2 2\n", "");
    ZelMap::LoadTileData();
    CoreTest::LogCapture log;
    // 7_0_0 appears three times across two rows but is reported only once, with the file name and
    // the quoted code.
    ZelMap* layer = LayerFromCsv("0,7_0_0,7_0_0,\n0,7_0_0,1_0_0,\n");
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_NE(log.Text().find("Layer.csv"), std::string::npos);
    EXPECT_NE(log.Text().find("\"7_0_0\""), std::string::npos);
    // An unknown code is not added to the dictionary.
    EXPECT_EQ(tileDictionary.count("7_0_0"), 0u);
    EXPECT_FALSE(layer->IsSolid(2, 0));
}

// A layer saved by a spreadsheet (byte order mark, every cell quoted, CRLF) is the layer the editor
// wrote: its codes, its spawn point and its walls.
TEST_F(ZelMapTest, ASpreadsheetsLayerIsReadAsTheEditorsFile)
{
    WriteTileData("3 Tiles.png 4 2\n", "3_1_1\n");
    ZelMap::LoadTileData();
    CoreTest::LogCapture log;
    ZelMap* layer = LayerFromCsv("\xEF\xBB\xBF\"0\",\"p\",\"0\",\"\"\r\n\"0\",\"3_1_1\",\"3_1_1\",\"\"\r\n");
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(layer->rows, 2);
    ASSERT_EQ(layer->cols, 5);
    ASSERT_EQ(layer->namedPoints.count("p"), 1u);
    // CSV column 1 becomes layer column 2, so the point's x is 2 × cellWidth.
    EXPECT_FLOAT_EQ(layer->namedPoints["p"].x, 2 * layer->cellWidth);
    for (int column : {2, 3})
    {
        EXPECT_TRUE(layer->IsSolid(column, 1)) << column;
        ASSERT_NE(layer->tiles[1][column], nullptr);
        EXPECT_NE(layer->tiles[1][column]->modelMatrix[0], 0.0f) << column;
    }
    // Row 0, column 3 held a quoted "0", which stays an empty, non-solid cell.
    EXPECT_FALSE(layer->IsSolid(3, 0));
}

TEST_F(ZelMapTest, BadTileListsAreReportedAndSkipped)
{
    struct Case
    {
        const char* what;
        std::string tilesetList;
        std::size_t codes;
        const char* logWord;
    };
    // A sheet over 128 on a side, a negative size, a non-numeric id or a record cut short is
    // refused with one log line, and the next record is still read. Once the codes would pass
    // 65536 (four 128 × 128 sheets of 16384 each), no later sheet is added and a single line is
    // logged.
    const Case cases[] = {
        {"incomplete last record", "1 A.png 2 2\n2 B.png 3\n", 4, "incomplete"},
        {"word instead of an id", "1 A.png 2 2\nTiles B.png 2 2\n", 4, "tileset id"},
        {"huge sheet", "1 A.png 100000 100000\n2 B.png 1 1\n", 1, "100000"},
        {"negative sheet", "1 A.png -1 4\n", 0, "-1 x 4"},
        {"sheet over the side cap", "1 A.png 129 1\n2 C.png 1 1\n", 1, "129 x 1"},
        {"list past its total cap",
         "1 A.png 128 128\n2 A.png 128 128\n3 A.png 128 128\n4 A.png 128 128\n5 A.png 128 128\n"
         "6 A.png 128 128\n7 A.png 128 128\n8 A.png 128 128\n",
         4 * 128 * 128, "past 65536 cells"},
    };
    for (const Case& c : cases)
    {
        tileDictionary.clear();
        tilesets.clear();
        // The solid list stays the same so that only the tileset list varies between cases.
        WriteTileData(c.tilesetList, "1_0_0");
        CoreTest::LogCapture log;
        ZelMap::LoadTileData();
        EXPECT_EQ(tileDictionary.size(), c.codes) << c.what;
        EXPECT_EQ(log.LineCount(), 1) << c.what << ": " << log.Text();
        EXPECT_NE(log.Text().find("MapTilesetData.txt"), std::string::npos) << c.what;
        EXPECT_NE(log.Text().find(c.logWord), std::string::npos) << c.what << ": " << log.Text();
        // Tileset 1 is A.png in every list.
        if (const auto one = tilesets.find(1); one != tilesets.end())
        {
            EXPECT_EQ(one->second->texturePath, "../Resources/Textures/Game/A.png") << c.what;
        }
    }
}

TEST_F(ZelMapTest, RepeatedIdTakesTheLaterSheetAndDropsTheCodesItNoLongerGives)
{
    // Id 1 is listed twice: the later 2 × 1 B.png replaces the 3 × 3 A.png, and A's codes beyond
    // B's cells are removed. That leaves 1_0_0, 1_1_0 and C's 2_0_0.
    WriteTileData("1 A.png 3 3\n2 C.png 1 1\n1 B.png 2 1\n", "");
    CoreTest::LogCapture log;
    ZelMap::LoadTileData();
    EXPECT_EQ(log.Text(), "") << "a later record replaces the entry";
    std::set<std::string> codes;
    for (const auto& [code, tile] : tileDictionary)
    {
        codes.insert(code);
    }
    EXPECT_EQ(codes, (std::set<std::string>{"1_0_0", "1_1_0", "2_0_0"}));

    ZelMap* layer = LayerFromCsv("0,1_1_0,1_2_2,1_0_1,\n");
    // Cells: "", "" (the editor's "0"), 1_1_0, 1_2_2, 1_0_1, "".
    const Mesh* later = layer->tiles[0][2].get();
    ASSERT_NE(later, nullptr);
    ASSERT_NE(later->texture, nullptr);
    EXPECT_EQ(later->texture->name, "../Resources/Textures/Game/B.png");
    EXPECT_FLOAT_EQ(later->vertices[0].u, 0.5f); // column 1 of B's two
    EXPECT_FLOAT_EQ(later->vertices[3].u, 1.0f);
    EXPECT_FLOAT_EQ(later->vertices[0].v, 0.0f); // B's one row
    EXPECT_FLOAT_EQ(later->vertices[3].v, 1.0f);
    EXPECT_NE(later->modelMatrix[0], 0.0f);
    for (int column : {3, 4})
    {
        // A's removed codes are now unknown, so they get zero-scaled meshes and 1_2_2 appears in
        // the log.
        EXPECT_EQ(layer->tiles[0][column]->modelMatrix[0], 0.0f) << "A's code in column " << column;
    }
    EXPECT_NE(log.Text().find("\"1_2_2\""), std::string::npos) << log.Text();
}

TEST_F(ZelMapTest, MissingTileListsLeaveEmptyTablesAndSay)
{
    // With neither list written, LoadTileData logs one line for each missing file.
    CoreTest::LogCapture log;
    ZelMap::LoadTileData();
    EXPECT_TRUE(tileDictionary.empty());
    EXPECT_TRUE(solidTileCodes.empty());
    EXPECT_EQ(log.LineCount(), 2);
    ZelMap* layer = LayerFromCsv("0,1_0_0,\n");
    // The layer still loads; its code is simply unknown and nothing is solid.
    EXPECT_FALSE(layer->IsSolid(1, 0));
}

TEST_F(ZelMapTest, MapDataRecordFillsTheLayer)
{
    // Fields in order: CSV name, collisionLayer, depthOffset, cellWidth, cellHeight,
    // drawRadiusColumns, drawRadiusRows, originX, originY, z, colour r g b, alpha, fadeUnlessGas,
    // fadeAlpha, fadeForGas, gasAlpha, additiveBlend. A second, shorter record follows.
    resources->Write("Data/Game/MapData_9.txt",
                     "Cave_Main 1 -0.25 64 32 12 8 10 20 0.5 0.1 0.2 0.3 0.9 1 0.4 1 "
                     "0.3 1\nShort 0 2.5\n");
    TextSerializer file(GamePath(GameKey::DataFolder) + "MapData_9.txt");
    ZelMap* first = Factory::GetInstance()->Create<ZelMap>();
    // Set false here to show that Deserialize switches the layer back on.
    first->active = false;
    first->Deserialize(file);
    // The CSV path is the data folder plus the record's name plus ".csv".
    EXPECT_EQ(first->csvPath, "../Resources/Data/Game/Cave_Main.csv");
    EXPECT_TRUE(first->collisionLayer);
    EXPECT_FLOAT_EQ(first->depthOffset, -0.25f);
    EXPECT_FLOAT_EQ(first->cellWidth, 64.0f);
    EXPECT_FLOAT_EQ(first->cellHeight, 32.0f);
    EXPECT_EQ(first->drawRadiusColumns, 12);
    EXPECT_EQ(first->drawRadiusRows, 8);
    EXPECT_FLOAT_EQ(first->originX, 10.0f);
    EXPECT_FLOAT_EQ(first->originY, 20.0f);
    EXPECT_FLOAT_EQ(first->z, 0.5f);
    EXPECT_EQ(first->colour, Vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(first->alpha, 0.9f);
    EXPECT_TRUE(first->fadeUnlessGas);
    EXPECT_FLOAT_EQ(first->fadeAlpha, 0.4f);
    EXPECT_TRUE(first->fadeForGas);
    EXPECT_FLOAT_EQ(first->gasAlpha, 0.3f);
    EXPECT_TRUE(first->additiveBlend);
    EXPECT_TRUE(first->active);
    EXPECT_FLOAT_EQ(first->DepthKey(), 0.25f);

    // A record that ends early keeps the rest as it was.
    ZelMap* second = Factory::GetInstance()->Create<ZelMap>();
    // The same serializer goes on to the next record in the file.
    second->Deserialize(file);
    EXPECT_EQ(second->csvPath, "../Resources/Data/Game/Short.csv");
    EXPECT_FLOAT_EQ(second->depthOffset, 2.5f);
    // Fields the record lacks keep their defaults: 100-unit cells and no additive blending.
    EXPECT_FLOAT_EQ(second->cellWidth, 100.0f);
    EXPECT_FALSE(second->additiveBlend);
}

TEST_F(ZelMapTest, MapDataRecordCutShortNamesTheFileAndTheField)
{
    struct Case
    {
        const char* text;
        float depthOffset;
        const char* missing; // empty: no error
    };
    // A full record has 18 values after the name, and dropping the last one reports additiveBlend
    // as missing. "far" cannot be read as the depth offset, which therefore stays 0. Each fault
    // gives one log line naming the file and the field.
    const Case cases[] = {
        {"Main 1 2.5 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n", 2.5f, ""},
        {"Main 1 2.5 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0\n", 2.5f, "no additiveBlend"},
        {"Main 1 2.5\n", 2.5f, "no cellWidth"},
        {"Main\n", 0.0f, "no collisionLayer"},
        {"Main 1 far 64\n", 0.0f, "no depth offset"},
        {"\n  \n", 0.0f, ""}, // no record at all: the end of the file, not a fault
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        resources->Write("Data/Game/MapData_7.txt", c.text);
        TextSerializer file(GamePath(GameKey::DataFolder) + "MapData_7.txt");
        ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
        CoreTest::LogCapture log;
        layer->Deserialize(file);
        EXPECT_FLOAT_EQ(layer->depthOffset, c.depthOffset);
        // An empty missing text marks a record that must log nothing.
        if (*c.missing == '\0')
        {
            EXPECT_EQ(log.Text(), "");
            continue;
        }
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find("MapData_7.txt"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.missing), std::string::npos) << log.Text();
    }
}

TEST_F(ZelMapTest, CellSizeThatIsNotPositiveIsRefused)
{
    // Width 0 and height -5 are each refused with their own log line, leaving both at 100, and
    // reading goes on to the draw radius.
    resources->Write("Data/Game/MapData_8.txt", "Bad 1 0 0 -5 1 1 0 0 0 1 1 1 1 0 0 0 0 0\n");
    TextSerializer file(GamePath(GameKey::DataFolder) + "MapData_8.txt");
    ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
    CoreTest::LogCapture log;
    layer->Deserialize(file);
    EXPECT_FLOAT_EQ(layer->cellWidth, 100.0f);
    EXPECT_FLOAT_EQ(layer->cellHeight, 100.0f);
    EXPECT_EQ(log.LineCount(), 2);
    EXPECT_NE(log.Text().find("MapData_8.txt"), std::string::npos);
    EXPECT_EQ(layer->drawRadiusColumns, 1); // the rest of the record is still read
}

TEST_F(ZelMapTest, DrawsOnlyTheWindowAroundThePlayer)
{
    WriteTileData("1 Tiles.png 2 2\n", "");
    ZelMap::LoadTileData();
    // 12 columns (cell 0 and the editor's column 0 included) and 4 rows, every tile 1_0_0.
    std::string line = "0,";
    // A "0" plus ten codes gives 11 CSV cells; the added column 0 makes 12.
    for (int c = 0; c < 10; ++c)
    {
        line += "1_0_0,";
    }
    line.pop_back();
    // Four rows of the same line.
    ZelMap* layer = LayerFromCsv(line + "\n" + line + "\n" + line + "\n" + line + "\n");
    ASSERT_EQ(layer->cols, 12);
    layer->drawRadiusColumns = 3;
    layer->drawRadiusRows = 1;
    layer->fadeUnlessGas = true;
    layer->fadeAlpha = 0.25f;
    PutPlayer(1000.0f, -200.0f); // column 10, row 2

    const ZelMap::DrawWindow window = layer->WindowAround(Vec3(1000.0f, -200.0f, 0.0f));
    // The window is [player − radius, player + radius): columns 10 − 3 = 7 up to 13, clipped to
    // 12, and rows 2 − 1 = 1 up to 3.
    EXPECT_EQ(window.firstColumn, 7);
    EXPECT_EQ(window.endColumn, 12); // 13 clipped to 12
    EXPECT_EQ(window.firstRow, 1);
    EXPECT_EQ(window.endRow, 3);

    layer->Draw();
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 2; c < 12; ++c) // columns 0 and 1 hold no code
        {
            const bool drawn = c >= 7 && r >= 1 && r < 3;
            // Draw prepares only the tiles inside the window, giving them fadeAlpha 0.25; with no
            // gas hook set, the player counts as not in gas form. Tiles outside keep their alpha
            // of 1.
            EXPECT_EQ(layer->tiles[r][c]->alpha, drawn ? 0.25f : 1.0f) << r << ", " << c;
        }
    }
}

TEST_F(ZelMapTest, PlayerReferenceFollowsTheBodySlot)
{
    // Codes a to e are unknown but still get meshes, in columns 2 to 6.
    ZelMap* layer = LayerFromCsv("0,a,b,c,d,e,\n");
    layer->drawRadiusColumns = 1;
    layer->drawRadiusRows = 1;
    layer->fadeUnlessGas = true;
    layer->fadeAlpha = 0.5f;
    PutPlayer(100.0f, 0.0f);
    GameObject* other = Factory::GetInstance()->Create<GameObject>();
    RigidBody* otherBody = other->AddComponent<RigidBody>();
    other->SetPosition(500.0f, 0.0f, 0.0f);
    // Reassigning the fixture's slot moves the window's centre to x 500, which is column 5. With
    // radius 1, only columns 4 and 5 are prepared.
    playerBody = otherBody; // the player changed form
    layer->Draw();
    EXPECT_EQ(layer->tiles[0][4]->alpha, 0.5f);
    // Column 1, next to the old position, is left untouched.
    EXPECT_EQ(layer->tiles[0][1]->alpha, 1.0f);

    playerBody = nullptr; // no player: nothing drawn, nothing read
    layer->Draw();
}

TEST_F(ZelMapTest, DepthDecidesWhetherALayerIsDrawn)
{
    struct Case
    {
        float layerZ, playerZ, cameraZ;
        bool drawn;
    };
    // Each limit is bracketed by a drawn case and a skipped one. Layer z 1.0 is skipped with the
    // camera at 1.2 but drawn with it at 2.0; a layer at the camera's own 2.0 is skipped; z -1.0
    // is skipped with the camera at 1.22 but drawn at 1.3.
    const Case cases[] = {
        {0.0f, 0.0f, 1.2f, true},  {0.4f, 0.0f, 1.2f, true},  {1.0f, 0.0f, 1.2f, false},
        {1.0f, 0.0f, 2.0f, true},  {2.0f, 0.0f, 2.0f, false}, {-1.0f, 0.0f, 1.22f, false},
        {-1.0f, 0.0f, 1.3f, true},
    };
    ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
    for (const Case& c : cases)
    {
        layer->z = c.layerZ;
        EXPECT_EQ(layer->DrawnAtDepth(c.playerZ, c.cameraZ), c.drawn)
            << c.layerZ << " " << c.playerZ << " " << c.cameraZ;
    }
}

TEST_F(ZelMapTest, FadesAndAdditiveBlend)
{
    struct Case
    {
        bool fadeUnlessGas, fadeForGas, gas, mapAlpha;
        float alpha;
    };
    // A fade that applies replaces the tile's own alpha with 0.25 or 0.6, rather than multiplying
    // the 0.8. With either fade flag set and no fade applying, the alpha is 1, and fadeForGas
    // overrides fadeUnlessGas, so both flags without gas give 1. Only with no fade flag does the
    // tile keep its 0.8, even in gas form with MapAlpha set.
    const Case cases[] = {
        {true, false, false, false, 0.25f}, {true, false, true, false, 1.0f},
        {false, true, false, false, 1.0f},  {false, true, true, false, 0.6f},
        {false, true, false, true, 0.6f},   {true, true, false, false, 1.0f},
        {true, true, true, false, 0.6f},    {false, false, true, true, 0.8f},
    };
    ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
    layer->fadeAlpha = 0.25f;
    layer->gasAlpha = 0.6f;
    for (const Case& c : cases)
    {
        Mesh tile;
        tile.BuildQuad();
        // The tile's own alpha of 0.8 tells a kept alpha apart from one set to 1.
        tile.SetAlpha(0.8f);
        layer->fadeUnlessGas = c.fadeUnlessGas;
        layer->fadeForGas = c.fadeForGas;
        mapAlphaActive = c.mapAlpha;
        // PrepareTile sets the alpha and blend on one mesh; LayerAlpha below gives the batched
        // equivalent.
        layer->PrepareTile(tile, c.gas);
        EXPECT_EQ(Round(tile.alpha), c.alpha);
        // The one alpha the batched layer gives all its tiles (negative: they keep their own).
        const float layerAlpha = layer->LayerAlpha(c.gas);
        EXPECT_EQ(Round(layerAlpha < 0.0f ? 0.8f : layerAlpha), c.alpha);
        // Without additiveBlend, the destination factor stays the normal one.
        EXPECT_EQ(tile.blendDestination, kGlOneMinusSrcAlpha);
    }
    Mesh tile;
    layer->additiveBlend = true;
    layer->PrepareTile(tile, false);
    // additiveBlend changes all three settings: the source factor, the destination factor and the
    // equation.
    EXPECT_EQ(tile.blendSource, 0x0302u);
    EXPECT_EQ(tile.blendDestination, 0x8004u);
    EXPECT_EQ(tile.blendEquation, 0x8006u);
}

TEST_F(ZelMapTest, GasFormComesThroughTheHook)
{
    ZelMap* layer = LayerFromCsv("0,a,\n");
    layer->drawRadiusColumns = 5;
    layer->drawRadiusRows = 5;
    layer->fadeUnlessGas = true;
    layer->fadeAlpha = 0.5f;
    PutPlayer(100.0f, 0.0f);
    bool gas = true;
    // The hook reads the local through its reference, so flipping gas between draws changes form
    // without touching the layer.
    ZelMap::playerInGasForm = [&gas] { return gas; };
    layer->Draw();
    // In gas form fadeUnlessGas does not apply, so the tile is at full alpha; out of gas form it
    // takes fadeAlpha.
    EXPECT_EQ(layer->tiles[0][1]->alpha, 1.0f);
    gas = false;
    layer->Draw();
    EXPECT_EQ(layer->tiles[0][1]->alpha, 0.5f);
}
