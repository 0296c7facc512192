/*
 * Draws ZelMap layers into a real GL window and reads the pixels back, checking which cells
 * appear, in what colour, and with what alpha or blending. SetUp generates a 4 x 2 sheet in which
 * every cell has its own flat colour. It registers that sheet as tileset 5 through list files in a
 * temporary folder, points the data paths there, empties the global tile tables, the gas hook and
 * the MapAlpha flag, and reloads the tile data. Layer builds a layer straight from a grid of codes
 * around a given origin. PutPlayer moves the body that the layer's draw window is centred on, and
 * At maps a world point to the window pixel the tests compare.
 */
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/GraphicsTestImages.h"
#include "engine/physics/CsvTileGrid.h"
#include "engine/physics/RigidBody.h"
#include "game/map/ZelMap.h"
#include "support/GlTestWindow.h"
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
constexpr int kSheetColumns = 4;
constexpr int kSheetRows = 2;
// The generated image is therefore 16 x 8 pixels, with each cell a 4 x 4 block of one colour.
constexpr int kCellPixels = 4;
// What a pixel reads where no tile was drawn.
constexpr Rgba kBlack{0, 0, 0, 255};

// Colour of sheet cell (column i, row j), row 0 being the bottom row of the image. Kept dark enough
// that two of them add up without saturating.
Rgba SheetColour(int i, int j)
{
    // Cell (1, 0) gives (45, 20, 80) and cell (2, 1) gives (70, 80, 60). Moving one column or one
    // row changes at least one channel, so neighbouring cells never match.
    return {static_cast<uint8_t>(20 + 25 * i), static_cast<uint8_t>(20 + 60 * j),
            static_cast<uint8_t>(100 - 20 * i), 255};
}

// The colour a tile at this alpha shows over the black background, rounded as read-back bytes are:
// (45, 20, 80) at 0.5 gives (23, 10, 40).
Rgba Scaled(const Rgba& colour, float alpha)
{
    Rgba out = colour;
    for (int k = 0; k < 3; ++k)
    {
        out[k] = static_cast<uint8_t>(std::lround(colour[k] * alpha));
    }
    return out;
}

// A real window, tileset 5 = a generated 4 x 2 sheet of solid cells, and a player body.
class ZelMapGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        // Image rows count from the top, so y / 4 is flipped: pixel rows 0 to 3 hold sheet row 1
        // and rows 4 to 7 hold sheet row 0, matching tile codes whose row 0 is the bottom band.
        images.WritePixels("Sheet.png", kSheetColumns * kCellPixels, kSheetRows * kCellPixels,
                           [](int x, int y)
                           { return SheetColour(x / kCellPixels, kSheetRows - 1 - y / kCellPixels); });
        // One record of id, file, columns and rows, so the codes 5_0_0 through 5_3_1 exist.
        Write("MapTilesetData.txt", "5 Sheet.png 4 2\n");
        // An empty solid list: collision plays no part in these tests.
        Write("MapCollisionData.txt", "");
        gameDataPaths[GameKey::TextureFolder] = images.Prefix();
        gameDataPaths[GameKey::DataFolder] = images.Prefix();
        // These tables and flags are globals shared with other tests, so they are emptied before
        // LoadTileData refills them from the files written above.
        tilesets.clear();
        tileDictionary.clear();
        solidTileCodes.clear();
        mapAlphaActive = false;
        ZelMap::playerInGasForm = nullptr;
        ZelMap::LoadTileData();
        // The playerBody slot must hold a body before any layer draws, since Draw centres its
        // window on it.
        playerBody = Factory::GetInstance()->Create<GameObject>()->AddComponent<RigidBody>();
        // Brings the camera to the rest position over the origin that At assumes.
        Camera::GetInstance()->Update();
    }
    void TearDown() override
    {
        // The fade test installs a hook that captures one of its locals by reference, so the hook
        // must not outlive that test.
        ZelMap::playerInGasForm = nullptr;
        mapAlphaActive = false;
        // Removes the temporary folder from the paths so later tests do not read from it.
        gameDataPaths.clear();
    }

    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(images.Prefix() + name) << text;
    }

    // A layer of the given codes (row 0 on top) whose column 0 / row 0 cell is centred at (x, y).
    ZelMap* Layer(const std::vector<std::vector<std::string>>& codes, float x, float y,
                  float layerAlpha = 1.0f)
    {
        ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
        // The layer reads the body through this slot on every Draw.
        layer->player = &playerBody;
        layer->originX = x;
        layer->originY = y;
        layer->alpha = layerAlpha;
        // Wide enough to draw every cell of these small grids; tests narrow it where the radius
        // matters.
        layer->drawRadiusColumns = 100;
        layer->drawRadiusRows = 100;
        CsvTileGrid grid;
        grid.rows = static_cast<int>(codes.size());
        grid.cols = static_cast<int>(codes[0].size());
        grid.cells = codes;
        // The grid is handed over directly, with no CSV file; CreateTiles then builds one mesh per
        // cell from it.
        layer->LoadGrid(grid);
        layer->CreateTiles();
        return layer;
    }

    void PutPlayer(float x, float y) { playerBody->OwnerTransform()->position = Vec3(x, y, 0.0f); }

    // The window pixel under world point (x, y) of the plane z = 0, with the camera at rest over the
    // origin: its 45-degree view from 1.2 shows 0.9941 window heights, so a world pixel is 1.006 pixels.
    Rgba At(float x, float y) const
    {
        // The scale is about 1.0059 pixels per world unit, so world point (100, 100) lands on
        // pixel (740, 259).
        const float scale = 1.0f / (2.4f * std::tan(22.5f * 0.017453292f));
        return gl.Pixel(static_cast<int>(std::floor(640.0f + x * scale)),
                        static_cast<int>(std::floor(360.0f - y * scale)));
    }

    static void Expect(const Rgba& got, const Rgba& want, int tolerance, const std::string& where)
    {
        for (int k = 0; k < 3; ++k)
        {
            // Only red, green and blue are compared; the window's alpha channel is not.
            EXPECT_NEAR(got[k], want[k], tolerance) << where << " channel " << k;
        }
    }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
    RigidBody* playerBody = nullptr;
};

// A 5 x 6 layer of 100 px cells from (-250, 200): cell (r, c) shows sheet cell (c mod 4, r mod 2), so
// neighbours differ; cell (2, 0) is empty and (3, 5) holds a code of no tileset.
constexpr int kRows = 5;
// Cells are 100 units wide, so the cell centres span x from -250 to 250 and y from 200 to -200,
// well inside the 1280 x 720 window.
constexpr int kCols = 6;
constexpr float kOriginX = -250.0f;
constexpr float kOriginY = 200.0f;

std::vector<std::vector<std::string>> Grid()
{
    std::vector<std::vector<std::string>> codes(kRows, std::vector<std::string>(kCols));
    for (int r = 0; r < kRows; ++r)
    {
        for (int c = 0; c < kCols; ++c)
        {
            // Codes read tileset_column_row, so cell (r, c) shows sheet column c mod 4 and sheet
            // row r mod 2.
            codes[r][c] = TileCode(5, c % kSheetColumns, r % kSheetRows);
        }
    }
    // "0" is the editor's empty cell. 9_9_9 names no tileset and is not in the empty solid list,
    // so neither cell draws anything.
    codes[2][0] = "0";
    codes[3][5] = "9_9_9";
    return codes;
}

bool HasTile(int r, int c)
{
    // Must stay in step with the two holes that Grid makes.
    return !(r == 2 && c == 0) && !(r == 3 && c == 5);
}
} // namespace

TEST_F(ZelMapGl, TilesShowTheirSheetCellsOnlyWithinTheDrawRadius)
{
    struct Case
    {
        int playerColumn, playerRow, radiusColumns, radiusRows;
        int firstColumn, endColumn, firstRow, endRow; // the cells drawn, end exclusive
    };
    // Each window is [player − radius, player + radius), clipped to the grid. For example, column
    // 3 with radius 2 gives columns 1 to 4, and row 2 with radius 1 gives rows 1 and 2.
    const Case cases[] = {
        {3, 2, 2, 1, 1, 5, 1, 3},
        {0, 0, 2, 1, 0, 2, 0, 1},
        {5, 4, 10, 10, 0, 6, 0, 5},
        {4, 1, 0, 3, 0, 0, 0, 4}, // no columns: nothing
    };
    ZelMap* layer = Layer(Grid(), kOriginX, kOriginY);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "player in column " << c.playerColumn << ", row " << c.playerRow);
        layer->drawRadiusColumns = c.radiusColumns;
        layer->drawRadiusRows = c.radiusRows;
        // The player stands at the centre of its cell.
        PutPlayer(kOriginX + 100.0f * static_cast<float>(c.playerColumn),
                  kOriginY - 100.0f * static_cast<float>(c.playerRow));
        gl.BeginFrame();
        layer->Draw();
        for (int r = 0; r < kRows; ++r)
        {
            for (int col = 0; col < kCols; ++col)
            {
                const bool drawn = HasTile(r, col) && col >= c.firstColumn && col < c.endColumn &&
                                   r >= c.firstRow && r < c.endRow;
                // Tolerance 0 holds because each sheet cell is one flat colour and the sample is
                // taken at the tile's centre.
                const Rgba want = drawn ? SheetColour(col % kSheetColumns, r % kSheetRows) : kBlack;
                Expect(At(kOriginX + 100.0f * static_cast<float>(col),
                          kOriginY - 100.0f * static_cast<float>(r)),
                       want, 0, "cell " + std::to_string(r) + ", " + std::to_string(col));
            }
        }
    }
}

TEST_F(ZelMapGl, FadesFollowTheGasFormAndTheMapAlphaFlag)
{
    struct Case
    {
        const char* what;
        float layerAlpha;
        bool fadeUnlessGas;
        bool fadeForGas;
        bool gas;
        bool mapAlpha;
        float alpha; // the tiles' alpha over the black background
    };
    // fadeUnlessGas shows fadeAlpha only outside gas form. fadeForGas shows gasAlpha in gas form
    // or while mapAlphaActive is set. With both flags set, gas form gives gasAlpha.
    const Case cases[] = {
        {"no fades", 1.0f, false, false, false, false, 1.0f},
        {"layer alpha from the record", 0.6f, false, false, false, false, 0.6f},
        {"fade unless gas, solid or liquid", 1.0f, true, false, false, false, 0.5f},
        {"fade unless gas, gas", 1.0f, true, false, true, false, 1.0f},
        {"fade for gas, solid or liquid", 1.0f, false, true, false, false, 1.0f},
        {"fade for gas, gas", 1.0f, false, true, true, false, 0.25f},
        {"fade for gas, touching a MapAlpha object", 1.0f, false, true, false, true, 0.25f},
        {"both fades, gas: the gas fade decides", 1.0f, true, true, true, false, 0.25f},
    };
    bool gas = false;
    // The layer asks this hook at draw time, and the lambda reads the local, so setting gas in
    // each case switches form without touching the layer.
    ZelMap::playerInGasForm = [&gas] { return gas; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh one-row layer for each case, with its two cells (5_1_0 and 5_2_1) centred at x
        // -50 and x 50.
        ZelMap* layer = Layer({{"5_1_0", "5_2_1"}}, -50.0f, 0.0f, c.layerAlpha);
        layer->fadeUnlessGas = c.fadeUnlessGas;
        layer->fadeAlpha = 0.5f;
        layer->fadeForGas = c.fadeForGas;
        layer->gasAlpha = 0.25f;
        gas = c.gas;
        mapAlphaActive = c.mapAlpha;
        PutPlayer(0.0f, 0.0f);
        gl.BeginFrame();
        layer->Draw();
        // Over black, a tile at alpha a shows its colour times a: (45, 20, 80) at 0.25 reads about
        // (11, 5, 20). Tolerance 2 allows for rounding in the blend.
        Expect(At(-50.0f, 0.0f), Scaled(SheetColour(1, 0), c.alpha), 2, "left tile");
        Expect(At(50.0f, 0.0f), Scaled(SheetColour(2, 1), c.alpha), 2, "right tile");
        layer->active = false;
    }
}

TEST_F(ZelMapGl, AdditiveLayerAddsToWhatIsBelowWhereANormalOneCoversIt)
{
    struct Case
    {
        bool additive;
        float alpha;
    };
    const Case cases[] = {{true, 1.0f}, {true, 0.5f}, {false, 1.0f}, {false, 0.5f}};
    // base is (45, 20, 80) and top is (70, 80, 60).
    const Rgba base = SheetColour(1, 0);
    const Rgba top = SheetColour(2, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.additive ? "additive" : "normal") << " at alpha " << c.alpha);
        ZelMap* below = Layer({{"5_1_0", "5_1_0", "5_1_0"}}, -100.0f, 0.0f);
        // The upper layer has a tile only in its middle cell, which lies over the lower layer's
        // middle cell at x = 0.
        ZelMap* above = Layer({{"0", "5_2_1", "0"}}, -100.0f, 0.0f, c.alpha);
        above->additiveBlend = c.additive;
        PutPlayer(0.0f, 0.0f);
        gl.BeginFrame();
        below->Draw();
        above->Draw();
        Rgba want{};
        for (int k = 0; k < 3; ++k)
        {
            // For red at alpha 0.5, additive blending gives 45 + 35 = 80, while normal blending
            // gives 35 + 45 × 0.5 = 57.5, which rounds to 58.
            const float over = static_cast<float>(top[k]) * c.alpha;
            want[k] = static_cast<uint8_t>(
                std::lround(c.additive ? base[k] + over : over + base[k] * (1.0f - c.alpha)));
        }
        Expect(At(0.0f, 0.0f), want, 2, "under the top tile");
        // The neighbouring upper cells hold "0", so the lower layer shows there exactly as it is.
        Expect(At(-100.0f, 0.0f), base, 0, "beside it");
        Expect(At(100.0f, 0.0f), base, 0, "other side");
    }
}

// A later layer on the same plane whose grid lies a whole number of cells off this one's still hides the
// cells under its opaque tiles: they are not queued, and the picture is the same.
TEST_F(ZelMapGl, LayerOnAGridWholeCellsOffIsHiddenUnderTheOpaqueTilesOfALaterOne)
{
    // The batch's queue count shows which tiles were sent, not only the final picture.
    QuadBatch& quads = GraphicsEngine::GetInstance()->Quads();
    const Rgba base = SheetColour(1, 0);
    const Rgba top = SheetColour(2, 1);
    // The upper layer's cell (0, 0) lies on the lower one's cell (1, 1).
    ZelMap* below = Layer({{"5_1_0", "5_1_0", "5_1_0"}, {"5_1_0", "5_1_0", "5_1_0"}}, -100.0f, 100.0f);
    ZelMap* above = Layer({{"5_2_1", "0"}}, 0.0f, 0.0f);
    PutPlayer(0.0f, 0.0f);
    gl.BeginFrame();
    below->Draw();
    // Five of the six tiles are queued: the lower tile at the origin is held back, even though the
    // upper layer that covers it draws only afterwards.
    EXPECT_EQ(quads.QueuedQuads(), 5u);
    above->Draw();
    // The upper layer adds its one tile; its "0" cell adds nothing.
    EXPECT_EQ(quads.QueuedQuads(), 6u);
    // The covered cell shows the top tile's colour exactly, so holding back the lower tile changed
    // nothing visible.
    Expect(At(0.0f, 0.0f), top, 0, "under the top tile");
    Expect(At(-100.0f, 0.0f), base, 0, "beside it");
    Expect(At(100.0f, 0.0f), base, 0, "other side");
    Expect(At(0.0f, 100.0f), base, 0, "above it");
}
