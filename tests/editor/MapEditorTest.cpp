/*
 * Tests the map editor without drawing, on top of the shared editor fixture: saving and loading
 * CSV levels, picking palette cells, hiding grid quads by distance from the camera, painting by
 * drag, blocking input while a dialog is open, switching state and reusing quads across rebuilds.
 * Cells are written as "tileset_column_row", as "0" when empty and as "p" (or a named point such
 * as "p12") for a marker. MapEditorTest adds two helpers: a 2 x 2 edge grid and a count of active
 * quads. The fault table runs as one parameterised test through MapEditorFault, whose
 * using-declarations make those protected helpers public so that the free lambdas can call them.
 * NoTilesets builds a temporary resource folder in which the tileset list is missing or blank.
 */
#include "MapEditorTestSupport.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ImguiManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"
#include "support/TempResources.h"
#include <cmath>
#include <functional>
#include <imgui.h>
#include <ostream>
#include <set>
#include <utility>

using namespace KestrelEngine;
using namespace EditorTest;
namespace Vk = Platform::Vk;

namespace
{
// The saved form of PaintEdgeGrid, with rows in order and each cell followed by a comma. Row 0
// holds the painted cell (0, 0) as tileset 3, column 1, row 0, then the untouched (1, 0). Row 1
// holds the spawn at (0, 1), then (1, 1), which reads "0" again after its erase.
const std::string kEdgeFile = "3_1_0,0,\np,0,\n";

// The cell must hold an object, because it is dereferenced without a check; callers test for null
// first where a cell may have no quad, as the rebuild test does. The result is empty when the mesh
// has no texture.
std::string TextureOf(const EditorCell& cell)
{
    const Mesh* mesh = cell.object->GetComponent<Mesh>();
    return mesh->texture != nullptr ? mesh->texture->name : "";
}

// The cell holds a quad and the quad is active (cells away from the camera hold none).
bool Shown(const EditorCell* cell)
{
    // A cell culled away from the camera may still keep a quad with active false, so both
    // conditions are needed.
    return cell->object != nullptr && cell->object->active;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    // The size check comes first so that the subtraction cannot wrap when the tail is longer than
    // the text.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class MapEditorTest : public EditorFixture
{
protected:
    // The 2 x 2 grid of the edge case: painted, untouched, spawn marker, painted then erased.
    void PaintEdgeGrid()
    {
        // This replaces the fixture's 30 x 15 grid, so later texts and saves cover exactly four
        // cells.
        editor->RebuildGrid(2, 2, MapEditor::kCellSize);
        editor->ChooseTileset(2);                                       // tileset 3
        // Sheet rows are counted from the top on screen, but tile rows are counted from the
        // bottom. The last sheet row therefore becomes tileRow 0, just as row 0 becomes tileRow 31
        // in the click test.
        editor->Palette().Select(1, editor->Palette().SheetRows() - 1); // bottom row of the sheet: tileRow 0
        editor->PaintCell(0, 0);
        editor->MarkSpawn(0, 1);
        // Painting and then erasing the same cell checks that an erase goes back to "0" rather
        // than leaving a different value from a cell never touched.
        editor->PaintCell(1, 1);
        editor->EraseCell(1, 1);
    }

    // Each cell has two quads, a tile and an overlay outline, so a fully shown grid counts 2 x
    // width x height, for example 900 for 30 x 15.
    int ActiveGridQuads() const
    {
        int active = 0;
        for (int r = 0; r < editor->GridHeight(); ++r)
        {
            for (int c = 0; c < editor->GridWidth(); ++c)
            {
                active += Shown(editor->GridCell(c, r)) ? 1 : 0;
                active += Shown(editor->OverlayCell(c, r)) ? 1 : 0;
            }
        }
        return active;
    }
};
} // namespace

TEST_F(MapEditorTest, TheEdgeCaseGridSavesAsTwoLinesAndLoadsBackInEveryLineEnding)
{
    // Save, load and a second save must all give back kEdgeFile byte for byte.
    PaintEdgeGrid();
    ASSERT_TRUE(Save(folder.File("edge.csv")));
    EXPECT_EQ(ReadText(folder.File("edge.csv")), kEdgeFile);
    EXPECT_TRUE(EndsWith(TextureOf(*editor->GridCell(1, 1)), "Transparent.png"))
        << "an erased cell shows nothing";

    // The same two rows with CR LF endings, and with bare CR below, so that one loader accepts all
    // three endings.
    WriteText(folder.File("edge_crlf.csv"), "3_1_0,0,\r\np,0,\r\n");
    WriteText(folder.File("edge_cr.csv"), "3_1_0,0,\rp,0,\r");
    for (const char* name : {"edge.csv", "edge_crlf.csv", "edge_cr.csv"})
    {
        // Rebuilding to 5 x 4 before each load means the 2 x 2 size checked below can only have
        // come from the file.
        editor->RebuildGrid(5, 4, MapEditor::kCellSize);
        Load(folder.File(name));
        ASSERT_EQ(editor->GridWidth(), 2) << name;
        ASSERT_EQ(editor->GridHeight(), 2) << name;
        EXPECT_EQ(GridTexts(), (std::vector<std::string>{"3_1_0", "0", "p", "0"})) << name;
        const EditorCell& painted = *editor->GridCell(0, 0);
        EXPECT_EQ(painted.tilesetId, 3);
        EXPECT_EQ(painted.tileColumn, 1);
        EXPECT_EQ(painted.tileRow, 0);
        EXPECT_TRUE(EndsWith(TextureOf(painted), "Tilesheet_Metal.png"));
        // If a line ending were misread, this "p" would be joined to the end of the first line or
        // lost, and the cell would not be a marker.
        EXPECT_EQ(editor->GridCell(0, 1)->tilesetId, -1) << "the p that starts the second line";
        EXPECT_TRUE(EndsWith(TextureOf(*editor->GridCell(0, 1)), "UI_CharacterPortrait02.png"));
    }
    ASSERT_TRUE(Save(folder.File("again.csv")));
    EXPECT_EQ(ReadText(folder.File("again.csv")), kEdgeFile);
}

TEST_F(MapEditorTest, ACancelledDialogChangesNothing)
{
    PaintEdgeGrid();
    // With no answer set on the fake dialog, both requests end cancelled. The test expects both
    // kinds to have been asked in order, the grid to be unchanged and no file to have been
    // written.
    dialog->next.reset();
    editor->RequestLoad();
    editor->RequestSave();
    EXPECT_EQ(dialog->asked, (std::vector<FileDialogKind>{FileDialogKind::Open, FileDialogKind::Save}));
    EXPECT_EQ(editor->GridWidth(), 2);
    EXPECT_EQ(GridTexts(), (std::vector<std::string>{"3_1_0", "0", "p", "0"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST_F(MapEditorTest, ThePaletteCellClickedInTheTopRowPaintsSheetRow31)
{
    // Palette cells are 19 px: cell (4, 0) is centred at (-218.5, 294.5).
    Platform::SetKeyDown(Vk::Space, true);
    // A Space press in one update switches to the palette view. It is released straight away so
    // that the next update does not switch back.
    editor->Update();
    Platform::SetKeyDown(Vk::Space, false);
    ASSERT_TRUE(editor->PaletteView());
    // The sheet is 32 cells of 19 px, which is 608 px centred on the origin, so its left and top
    // edges are at -304 and 304. Cell (4, 0) is centred at x = -304 + 19 * 4 + 9.5 = -218.5 and y
    // = 304 - 9.5 = 294.5, and this point lies inside it.
    MouseOverWorld(-218.0f, 294.0f);
    Platform::SetKeyDown(Vk::LButton, true);
    editor->Update();
    Platform::SetKeyDown(Vk::LButton, false);
    EXPECT_EQ(editor->Palette().SelectedColumn(), 4);
    EXPECT_EQ(editor->Palette().SelectedRow(), 0);

    Platform::SetKeyDown(Vk::Space, true);
    editor->Update();
    Platform::SetKeyDown(Vk::Space, false);
    ASSERT_FALSE(editor->PaletteView());
    MouseAt(640, 342); // over grid cell (15, 7), centred at (0, 17.5)
    Platform::SetKeyDown(Vk::LButton, true);
    editor->Update();
    const EditorCell& cell = *editor->GridCell(15, 7);
    EXPECT_EQ(cell.tileColumn, 4);
    // Sheet row 0 (the top) becomes tile row 31, and the default sheet gives tileset id 1.
    EXPECT_EQ(cell.tileRow, 31);
    EXPECT_EQ(cell.tilesetId, 1);
    EXPECT_TRUE(EndsWith(TextureOf(cell), "Tilesheet_Default.png"));
}

TEST_F(MapEditorTest, TheComboIndexGivesTheTilesetIdAndItsSheet)
{
    // The combo index is zero-based and the id is one-based. Index 2 gives id 3 and index 0 gives
    // id 1, as checked below.
    ASSERT_EQ(editor->Palette().SheetNames().size(), 3u);
    editor->ChooseTileset(2);
    EXPECT_EQ(editor->Palette().CurrentTilesetId(), 3);
    editor->ChooseTileset(0);
    EXPECT_EQ(editor->Palette().CurrentTilesetId(), 1);
    EXPECT_EQ(editor->Palette().ComboIndex(), 0);
    EXPECT_EQ(editor->Palette().Quad(), editor->Palette().Quads().at("Tilesheet_Default.png"));
    // Index 3 is past the three sheets. The id stays at 1, the value it held before.
    editor->ChooseTileset(3); // past the list
    EXPECT_EQ(editor->Palette().CurrentTilesetId(), 1);
}

TEST_F(MapEditorTest, GridCellsBeyond650AcrossOr400UpFromTheCameraAreHidden)
{
    // Grid cell (0, 0) of the 30 x 15 grid is centred at (-525, 262.5).
    struct Case
    {
        float cameraX, cameraY;
        bool active;
    };
    // Cell (0, 0) is at x -525. A camera at x 125 is exactly 650 away and shows it, while 125.5
    // (650.5 away) hides it; the same holds on the left at -1175 against -1175.5. In y, the cell
    // at 262.5 is shown from 662.5 and -137.5 (exactly 400 away) but not from 663 or -138. The
    // last case puts the camera at both limits at once.
    const Case cases[] = {{125.0f, 262.5f, true},    {125.5f, 262.5f, false},   {-1175.0f, 262.5f, true},
                          {-1175.5f, 262.5f, false}, {-525.0f, 662.5f, true},   {-525.0f, 663.0f, false},
                          {-525.0f, -137.5f, true},  {-525.0f, -138.0f, false}, {125.0f, -137.5f, true}};
    for (const Case& c : cases)
    {
        Camera::GetInstance()->position = Vec3(c.cameraX, c.cameraY, 1.2f);
        // Visibility is recomputed only on this call, so a camera move alone does not change what
        // is shown.
        editor->CullGrid();
        EXPECT_EQ(Shown(editor->GridCell(0, 0)), c.active) << c.cameraX << ", " << c.cameraY;
        EXPECT_EQ(Shown(editor->OverlayCell(0, 0)), c.active) << c.cameraX << ", " << c.cameraY;
    }
}

TEST_F(MapEditorTest, TheLeftButtonOverTheAttributesWindowPaintsNothing)
{
    ImguiManager* gui = ImguiManager::GetInstance();
    gui->CreateGuiContext();
    // A 60 x 30 grid is used so that client (40, 60) lands on grid cell (13, 6) under the window.
    editor->RebuildGrid(60, 30, MapEditor::kCellSize);
    editor->Palette().Select(2, 0);
    // Client (40, 60) is inside the window (placed at 10, 10) and over grid cell (13, 6).
    auto frames = [&](bool attributes)
    {
        editor->Attributes().SetShown(attributes);
        for (int frame = 0; frame < 4; ++frame)
        {
            // The button is held only in frames 2 and 3, so the GUI has already seen the mouse
            // over the window in the earlier frames when the press arrives.
            Platform::SetKeyDown(Vk::LButton, frame >= 2);
            MouseAt(40, 60);
            // The last two arguments give the GUI the same mouse position that MouseAt gives the
            // editor.
            gui->BeginGuiFrame(1.0f / 60.0f, 1280, 720, 40, 60);
            editor->Update();
            gui->RenderGuiFrame();
        }
        Platform::SetKeyDown(Vk::LButton, false);
    };
    frames(true);
    EXPECT_TRUE(editor->Attributes().MouseOver());
    // With the window shown, the click goes to the GUI and the cell stays empty.
    EXPECT_EQ(MapEditor::CellText(*editor->GridCell(13, 6)), "0");

    frames(false);
    EXPECT_FALSE(editor->Attributes().MouseOver());
    // With the window hidden, the same press paints: selection (2, 0) of tileset 1 gives column 2
    // and tile row 31.
    EXPECT_EQ(MapEditor::CellText(*editor->GridCell(13, 6)), "1_2_31") << "the cell is under the mouse";
    gui->Shutdown();
}

// A quick drag: the mouse is read once a frame and moves 40 px between two reads, more than a cell.
// The brush leaves a path without gaps from the first cell to the last (each cell beside the one before),
// and touches no cell the line does not cross.
TEST_F(MapEditorTest, AQuickDragPaintsOrErasesEveryCellItCrosses)
{
    struct Case
    {
        const char* name;
        int key;
        int fromX, fromY; // client pixels
        int stepX, stepY;
        int steps;
    };
    // The first case runs along row 7, from client x 130 to 130 + 25 * 40 = 1130, which covers
    // cells 0 to 29. The slants move 40 px across and 20 px down per read, so each read can skip a
    // whole column of cells.
    const Case cases[] = {
        {"paint along a row", Vk::LButton, 130, 342, 40, 0, 25},
        {"paint a slant", Vk::LButton, 130, 101, 40, 20, 22},
        {"erase a slant", 'E', 1100, 591, -40, -20, 22},
    };
    using Key = std::pair<int, int>;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor->RebuildGrid(30, 15, MapEditor::kCellSize);
        editor->Palette().Select(2, 0);
        const bool erase = c.key == 'E';
        // For erasing, every cell is painted first so that an erased cell shows up as a change to
        // "0".
        for (int r = 0; erase && r < 15; ++r)
        {
            for (int col = 0; col < 30; ++col)
            {
                editor->PaintCell(col, r);
            }
        }
        const std::vector<std::string> before = GridTexts();
        Platform::SetKeyDown(c.key, true);
        for (int i = 0; i <= c.steps; ++i)
        {
            MouseAt(c.fromX + i * c.stepX, c.fromY + i * c.stepY);
            editor->Update();
        }
        Platform::SetKeyDown(c.key, false);
        // One more update with the key up ends the stroke before the grid is read.
        editor->Update();

        const std::vector<std::string> after = GridTexts();
        std::set<Key> changed;
        for (int r = 0; r < 15; ++r)
        {
            for (int col = 0; col < 30; ++col)
            {
                // GridTexts is in row-major order, so row r and column col sit at index r * 30 +
                // col.
                const std::size_t i = static_cast<std::size_t>(r * 30 + col);
                if (after[i] != before[i])
                {
                    changed.insert({col, r});
                    EXPECT_EQ(after[i], erase ? "0" : "1_2_31");
                }
            }
        }
        // Cell (column, row) under a client pixel: the 30 x 15 grid of 35 px spans x 97.5 .. 1147.5 and
        // y 80 .. 605 of the 1280 x 720 window with the camera at the origin.
        const auto cellOf = [](double x, double y)
        {
            // Floor rather than truncation keeps points left of or above the grid at negative
            // indices. For example, client (130, 342) gives ((130 - 97.5) / 35, (342 - 80) / 35) =
            // (0.93, 7.49), which is cell (0, 7).
            return Key{static_cast<int>(std::floor((x - 97.5) / 35.0)),
                       static_cast<int>(std::floor((y - 80.0) / 35.0))};
        };
        const double toX = c.fromX + c.steps * c.stepX;
        const double toY = c.fromY + c.steps * c.stepY;
        // Both end cells must be changed. The erase case runs from (1100, 591), which is cell (28,
        // 14), to (220, 151), which is cell (3, 2).
        EXPECT_TRUE(changed.contains(cellOf(c.fromX, c.fromY)));
        EXPECT_TRUE(changed.contains(cellOf(toX, toY)));
        // Every changed cell lies on the line: its centre within half a diagonal of it.
        const double dx = toX - c.fromX;
        const double dy = toY - c.fromY;
        const double length = std::hypot(dx, dy);
        for (const Key& cell : changed)
        {
            const double cx = 97.5 + 35.0 * cell.first + 17.5 - c.fromX;
            const double cy = 80.0 + 35.0 * cell.second + 17.5 - c.fromY;
            // The cross product divided by the length is the distance from the cell centre to the
            // line. Half the diagonal, 35 / sqrt 2 = 24.75 px, is the farthest a centre can be
            // while the line still touches its cell.
            EXPECT_LE(std::abs(cx * dy - cy * dx) / length, 35.0 / std::sqrt(2.0) + 1e-6)
                << cell.first << ", " << cell.second;
        }
        // No gap: every changed cell is reached from the first through changed neighbours.
        std::set<Key> reached{cellOf(c.fromX, c.fromY)};
        std::vector<Key> open(reached.begin(), reached.end());
        while (!open.empty())
        {
            const Key at = open.back();
            open.pop_back();
            for (const Key& next : {Key{at.first + 1, at.second}, Key{at.first - 1, at.second},
                                    Key{at.first, at.second + 1}, Key{at.first, at.second - 1}})
            {
                // Only edge neighbours are followed, so the path must step from cell to cell
                // across a shared side; two cells touching only at a corner leave a gap.
                if (changed.contains(next) && reached.insert(next).second)
                {
                    open.push_back(next);
                }
            }
        }
        // Any changed cell not reached from the first cell marks a break in the stroke.
        EXPECT_EQ(reached, changed) << "cells left out between two reads of the mouse";
    }
}

TEST_F(MapEditorTest, WhileTheDialogIsOpenTheEditorPaintsNothingAndTakesNoKeys)
{
    editor->Palette().Select(0, 0);
    // The fake dialog stays open, so the editor is still inside the save request when it updates.
    dialog->stayOpen = true;
    editor->RequestSave();
    MouseAt(640, 342);
    // Every key the editor handles is held at once, including paint, erase, palette, attributes,
    // game switch and quit. None of them may act while the dialog is open.
    for (int key : {Vk::LButton, Vk::MButton, static_cast<int>('E'), Vk::Space, static_cast<int>('S'), Vk::F3,
                    Vk::Escape})
    {
        Platform::SetKeyDown(key, true);
    }
    editor->Update();
    EXPECT_EQ(MapEditor::CellText(*editor->GridCell(15, 7)), "0");
    EXPECT_FALSE(editor->PaletteView());
    EXPECT_FALSE(editor->Attributes().Shown());
    EXPECT_TRUE(GameEngine::GetInstance()->running);
    EXPECT_EQ(GameStateManager::GetInstance()->currentState, editor);
}

TEST_F(MapEditorTest, F3LeavesForTheGameWithTheGridHiddenAndEscEndsTheProgram)
{
    Platform::SetKeyDown(Vk::F3, true);
    editor->Update();
    EXPECT_EQ(GameStateManager::GetInstance()->currentState, ZelGameLogic::GetInstance());
    // Leaving for the game hides both quads of every cell.
    EXPECT_EQ(ActiveGridQuads(), 0);
    Platform::ClearKeyStates();

    GameStateManager::GetInstance()->ChangeState(editor);
    // Coming back shows all 900 quads of the 30 x 15 grid again.
    EXPECT_EQ(ActiveGridQuads(), 2 * 30 * 15);
    Platform::SetKeyDown(Vk::Escape, true);
    editor->Update();
    EXPECT_FALSE(GameEngine::GetInstance()->running);
}

TEST_F(MapEditorTest, RebuildsReuseTheQuadsOfTheGridsTheyReplace)
{
    editor->RebuildGrid(40, 20, MapEditor::kCellSize);
    // This is the entity count with the 40 x 20 grid built. Rebuilding smaller and then back to
    // the same size five times must not add any entities, because the quads are reused.
    const size_t entities = EntityManager::GetInstance()->Entities().size();
    for (int i = 0; i < 5; ++i)
    {
        editor->RebuildGrid(10 + i, 8, MapEditor::kCellSize);
        editor->RebuildGrid(40, 20, MapEditor::kCellSize);
    }
    EXPECT_EQ(EntityManager::GetInstance()->Entities().size(), entities);
    // A reused quad comes back clean: no leftover tile from its previous cell.
    editor->Palette().Select(3, 3);
    // One painted cell comes before the rebuild. A reused quad must then show the transparent
    // texture, never this tile.
    editor->PaintCell(20, 10);
    ASSERT_TRUE(Shown(editor->GridCell(20, 10)));
    editor->RebuildGrid(40, 20, MapEditor::kCellSize);
    ASSERT_EQ(editor->Grid().CellCount(), 40u * 20u);
    for (int r = 0; r < 20; ++r)
    {
        for (int c = 0; c < 40; ++c)
        {
            const EditorCell& cell = *editor->GridCell(c, r);
            ASSERT_EQ(MapEditor::CellText(cell), "0");
            ASSERT_TRUE(cell.object == nullptr || EndsWith(TextureOf(cell), "Transparent.png"));
        }
    }
}

TEST_F(MapEditorTest, TheLargestGridHoldsQuadsOnlyNearTheCameraAndAShrunkGridReleasesThem)
{
    EntityManager* entities = EntityManager::GetInstance();
    // The fixture's 30 x 15 grid fits within the culling range, so it holds 900 quads in all.
    const size_t small = entities->Entities().size(); // the 30 x 15 grid: every cell in view
    ASSERT_EQ(editor->Grid().QuadCount(), 2u * 30u * 15u);

    editor->RebuildGrid(200, 200, MapEditor::kCellSize);
    // 1300 x 800 around the camera at 35 px: at most 38 x 23 cells a layer.
    const size_t inView = editor->Grid().QuadCount();
    EXPECT_GT(inView, 2u * 30u * 15u);
    EXPECT_LE(inView, 2u * 38u * 23u);
    // The small grid's 900 quads are released, and only the quads now in view are counted as
    // entities.
    EXPECT_EQ(entities->Entities().size(), small - 2u * 30u * 15u + inView);
    EXPECT_FALSE(Shown(editor->GridCell(0, 0)));

    // The mouse over the centre paints cell (100, 100), found by arithmetic on the grid.
    editor->Palette().Select(2, 0);
    // The 200 x 200 grid spans -3500 .. 3500 at 35 px. The mouse is at the world origin, and the
    // cell is found by arithmetic even though most cells hold no quad; the neighbours checked
    // below stay empty.
    MouseOverWorld(0.0f, 0.0f);
    Platform::SetKeyDown(Vk::LButton, true);
    editor->Update();
    Platform::SetKeyDown(Vk::LButton, false);
    EXPECT_EQ(MapEditor::CellText(*editor->GridCell(100, 100)), "1_2_31");
    EXPECT_EQ(MapEditor::CellText(*editor->GridCell(99, 100)), "0");
    EXPECT_EQ(MapEditor::CellText(*editor->GridCell(100, 99)), "0");

    // Panning to the corner moves the quads there and makes none.
    Camera::GetInstance()->position = Vec3(-3500.0f, 3500.0f, 1.2f);
    editor->Update();
    EXPECT_TRUE(Shown(editor->GridCell(0, 0)));
    EXPECT_TRUE(Shown(editor->OverlayCell(0, 0)));
    // Cells left behind lose their quad: their object pointer becomes null.
    EXPECT_EQ(editor->GridCell(100, 100)->object, nullptr);
    EXPECT_LE(editor->Grid().QuadCount(), inView);
    EXPECT_EQ(entities->Entities().size(), small - 2u * 30u * 15u + inView);

    // Back to a small grid: the quads it does not need are gone from the entity list.
    Camera::GetInstance()->position = Vec3(0.0f, 0.0f, 1.2f);
    // With the camera back at the origin, the 30 x 15 grid is in view again, so the quad count and
    // the entity list both return to their first values.
    editor->RebuildGrid(30, 15, MapEditor::kCellSize);
    EXPECT_EQ(editor->Grid().QuadCount(), 2u * 30u * 15u);
    EXPECT_EQ(entities->Entities().size(), small);
}

// Faults of the editor as first designed, each with what it does now.
class MapEditorFault;
// One row of the fault table. The name is used both as the printed value and as the test's name,
// and the check receives the fixture, the editor and the temporary folder.
struct FaultCase
{
    const char* name;
    std::function<void(MapEditorFault& test, MapEditor& editor, const TempFolder& folder)> check;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

// The using-declarations make the protected helpers public so that the lambdas in kFaults, which
// are not members, can call them through the test reference.
class MapEditorFault : public MapEditorTest, public ::testing::WithParamInterface<FaultCase>
{
public:
    using MapEditorTest::ActiveGridQuads;
    using MapEditorTest::GridTexts;
    using MapEditorTest::Load;
    using MapEditorTest::PaintEdgeGrid;
    using MapEditorTest::Save;
};

const FaultCase kFaults[] = {
    {"SavingAfterTypingASizeWithoutUpdateSavesTheBuiltGrid",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         t.PaintEdgeGrid();
         // The size is only typed and not applied, so the save must still write the 2 x 2 grid
         // that was built.
         e.Attributes().SetTypedSize(50, 40);
         ASSERT_TRUE(t.Save(f.File("typed.csv")));
         EXPECT_EQ(ReadText(f.File("typed.csv")), kEdgeFile);
         EXPECT_EQ(e.Grid().CellCount(), 4u) << "no record was made up for the typed size";
     }},
    {"AnUnlistedTilesetIdKeepsItsCodeAndShowsAPlaceholder",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         WriteText(f.File("unknown.csv"), "9_4_2,1_0_0,\n");
         t.Load(f.File("unknown.csv"));
         // Looking up tileset 9 must not add an entry to the id-to-sheet table.
         EXPECT_EQ(e.Palette().SheetsById().size(), 3u) << "the lookup inserted a name";
         EXPECT_EQ(e.Palette().SheetNames().size(), 3u);
         const EditorCell& cell = *e.GridCell(0, 0);
         EXPECT_EQ(cell.tilesetId, 9);
         EXPECT_TRUE(EndsWith(TextureOf(cell), "White.png"));
         // The placeholder is drawn with a white texture and vertex colour, and this check expects
         // the first vertex's green channel to be 0.
         EXPECT_FLOAT_EQ(cell.object->GetComponent<Mesh>()->vertices[0].g, 0.0f) << "placeholder colour";
         ASSERT_TRUE(t.Save(f.File("unknown_again.csv")));
         // The unknown code is written back as it was read, so the file does not change.
         EXPECT_EQ(ReadText(f.File("unknown_again.csv")), "9_4_2,1_0_0,\n");
     }},
    // A save after a partial load would write the loss over the file: a cell that is no code refuses it.
    {"ACellThatIsNoCodeRefusesTheLoadAndTheGridIsKept",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         t.PaintEdgeGrid();
         const struct
         {
             const char* name;
             const char* text;
             const char* where;
         } files[] = {
             {"cut.csv", "2_5_6,3_1", ", line 1, column 2: bad tile code \"3_1\""},
             {"doubled.csv", "2_5_6,0,\n0,\"\"\"3_1_6\"\"\",\n",
              ", line 2, column 2: bad tile code \"\"\"3_1_6\"\"\""},
             {"spaced.csv", "\" 2_5_6 \",0,\n", ", line 1, column 1: bad tile code \" 2_5_6 \""},
         };
         for (const auto& file : files)
         {
             WriteText(f.File(file.name), file.text);
             t.Load(f.File(file.name));
             EXPECT_EQ(e.Attributes().Status(), "Not loaded: " + f.File(file.name) + file.where);
             EXPECT_EQ(t.GridTexts(), (std::vector<std::string>{"3_1_0", "0", "p", "0"})) << file.name;
             // After each refusal, a save still writes the grid that was there before the load.
             ASSERT_TRUE(t.Save(f.File("kept.csv")));
             EXPECT_EQ(ReadText(f.File("kept.csv")), "3_1_0,0,\np,0,\n") << file.name;
         }
     }},
    {"AShortRowLoadsAtTheFirstRowsWidthAndSaysSo",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         WriteText(f.File("short.csv"), "1_1_1,0,1_2_2,\n1_0_0,\n2_0_0,0,p,\n");
         t.Load(f.File("short.csv"));
         EXPECT_EQ(e.Attributes().Status(),
                   "Loaded " + f.File("short.csv") +
                       "; line 2 has 1 cells where line 1 has 3; the rest are empty");
         ASSERT_EQ(e.GridWidth(), 3);
         ASSERT_EQ(e.GridHeight(), 3);
         ASSERT_TRUE(t.Save(f.File("short_again.csv")));
         EXPECT_EQ(ReadText(f.File("short_again.csv")), "1_1_1,0,1_2_2,\n1_0_0,0,0,\n2_0_0,0,p,\n");
     }},
    // A spreadsheet that quotes every cell writes the empty field after each row's last "," as "".
    {"ASpreadsheetsLayerSavesAsThePlainLayerDoes",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         WriteText(f.File("plain.csv"), "1_1_1,0,1_2_2,\np,0,2_0_0,\n");
         // The same two rows as plain.csv, written as a spreadsheet does it: leading marker bytes,
         // every cell quoted, an empty quoted field at each row's end, CR LF endings, trailing
         // spaces and a last line holding only a space.
         WriteText(f.File("sheet.csv"),
                   "\xEF\xBB\xBF\"1_1_1\",\"0\",\"1_2_2\",\"\"\r\n\"p\",\"0\",\"2_0_0\",\"\"  \r\n \r\n");
         t.Load(f.File("plain.csv"));
         ASSERT_TRUE(t.Save(f.File("plain_saved.csv")));
         // Shrinking to 1 x 1 first means the width of 3 checked below can only have come from
         // sheet.csv.
         e.RebuildGrid(1, 1, MapEditor::kCellSize);
         t.Load(f.File("sheet.csv"));
         EXPECT_EQ(e.Attributes().Status(), "Loaded " + f.File("sheet.csv"));
         EXPECT_EQ(e.GridWidth(), 3);
         ASSERT_TRUE(t.Save(f.File("sheet_saved.csv")));
         EXPECT_EQ(ReadText(f.File("sheet_saved.csv")), ReadText(f.File("plain_saved.csv")));
         EXPECT_EQ(ReadText(f.File("sheet_saved.csv")), "1_1_1,0,1_2_2,\np,0,2_0_0,\n");
     }},
    {"AfterALoadThePaletteComboAndPaintingIdNameTheSameSheet",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         // The combo is set to the third sheet before the load. After the load, the combo, the
         // shown quad and the painting id must all point back to the default sheet.
         e.ChooseTileset(2);
         WriteText(f.File("one.csv"), "0,\n");
         t.Load(f.File("one.csv"));
         EXPECT_EQ(e.Palette().Quad(), e.Palette().Quads().at("Tilesheet_Default.png"));
         EXPECT_EQ(e.Palette().ComboIndex(), 0);
         EXPECT_EQ(e.Palette().CurrentTilesetId(), 1);
     }},
    {"NamedPointsKeepTheirNames",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         // "p" alone and names such as "p12" are all markers with tileset id -1. The exact name is
         // kept from load to save.
         WriteText(f.File("exits.csv"), "p0,0,p12,\np,2_0_0,p1,\n");
         t.Load(f.File("exits.csv"));
         EXPECT_EQ(e.GridCell(0, 0)->tilesetId, -1);
         EXPECT_EQ(e.GridCell(2, 0)->marker, "p12");
         e.MarkSpawn(2, 1); // marking a point again keeps its name
         ASSERT_TRUE(t.Save(f.File("exits_again.csv")));
         EXPECT_EQ(ReadText(f.File("exits_again.csv")), "p0,0,p12,\np,2_0_0,p1,\n");
     }},
    {"GridSizesAreBoundedAndALargerFileIsRefusedWithoutLoss",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         struct Typed
         {
             int width, height, builtWidth, builtHeight;
         };
         // Width is capped at 500 and the cell total at 40000, with height cut to fit: 1000 x 1000
         // becomes 500 x 80. Sizes below 1 become 1, and 200 x 201 becomes 200 x 200.
         const Typed typed[] = {{1000, 1000, 500, 80},
                                {0, -5, 1, 1},
                                {200, 200, 200, 200},
                                {200, 201, 200, 200},
                                {30, 15, 30, 15}};
         for (const Typed& size : typed)
         {
             e.Attributes().SetTypedSize(size.width, size.height);
             e.ApplyTypedGridSize();
             EXPECT_EQ(e.GridWidth(), size.builtWidth) << size.width << " x " << size.height;
             EXPECT_EQ(e.GridHeight(), size.builtHeight) << size.width << " x " << size.height;
             EXPECT_EQ(static_cast<int>(e.Grid().CellCount()), size.builtWidth * size.builtHeight);
         }
         t.PaintEdgeGrid();
         std::string wide;
         // 501 columns is one more than the width allows, so this file must be refused.
         for (int c = 0; c < 501; ++c)
         {
             wide += "0,";
         }
         std::string row;
         for (int c = 0; c < 200; ++c)
         {
             row += "0,";
         }
         std::string tall; // 200 x 201: each side allowed, too many cells
         for (int r = 0; r < 201; ++r)
         {
             tall += row + "\n";
         }
         WriteText(f.File("wide.csv"), wide + "\n");
         WriteText(f.File("tall.csv"), tall);
         WriteText(f.File("empty.csv"), "");
         // An empty file and a path that does not exist are refused in the same way. Each must set
         // a status and leave the grid as it was.
         for (const char* name : {"wide.csv", "tall.csv", "empty.csv", "missing.csv"})
         {
             // The status is cleared first, so a message left by an earlier file cannot satisfy
             // the check.
             e.Attributes().SetStatus("");
             EXPECT_FALSE(e.LoadFromCsv(f.File(name))) << name;
             EXPECT_FALSE(e.Attributes().Status().empty()) << name;
             EXPECT_EQ(t.GridTexts(), (std::vector<std::string>{"3_1_0", "0", "p", "0"})) << name;
         }
     }},
    {"TheGridStaysHiddenUnderThePaletteAfterReentryAndLoads",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         e.TogglePalette();
         ASSERT_TRUE(e.PaletteView());
         // Leaving for the game and coming back while the palette view is open must keep the grid
         // hidden. The later load and size apply must not show it either.
         GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
         GameStateManager::GetInstance()->ChangeState(&e);
         EXPECT_EQ(t.ActiveGridQuads(), 0) << "after re-entry";
         EXPECT_TRUE(e.Palette().Quad()->active);
         WriteText(f.File("small.csv"), "1_0_0,0,\n");
         t.Load(f.File("small.csv"));
         EXPECT_EQ(t.ActiveGridQuads(), 0) << "after a load";
         e.ApplyTypedGridSize();
         EXPECT_EQ(t.ActiveGridQuads(), 0) << "after Update";
         e.TogglePalette();
         // Switching back to the grid view shows both layers of the loaded 2 x 1 grid.
         EXPECT_EQ(t.ActiveGridQuads(), 2 * e.GridWidth() * e.GridHeight());
         EXPECT_FALSE(e.Palette().Quad()->active);
     }},
    {"AnAmbiguousFileIsRefusedWholeAndTheGridKept",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         t.PaintEdgeGrid();
         WriteText(f.File("semicolons.csv"), "1_1_6;0;\n1_0_0;0;\n");
         WriteText(f.File("ragged.csv"), "1_1_6,0,\n1_0_0,0,1_2_2,\n");
         for (const char* name : {"semicolons.csv", "ragged.csv"})
         {
             EXPECT_FALSE(e.LoadFromCsv(f.File(name))) << name;
             // Checking rfind at position 0 tests only that the status starts with this prefix,
             // whatever line and reason follow.
             EXPECT_EQ(e.Attributes().Status().rfind("Not loaded: " + f.File(name) + ", line ", 0), 0u)
                 << e.Attributes().Status();
             EXPECT_EQ(t.GridTexts(), (std::vector<std::string>{"3_1_0", "0", "p", "0"})) << name;
         }
     }},
    {"WideTextIsRefusedByNameAndTheGridKept",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         t.PaintEdgeGrid();
         // "1_0_0,\n" as a spreadsheet's "Unicode text" (UTF-16 with its byte order mark), with and
         // without the final line end, and "0," as UTF-32.
         const std::string utf16("\xFF\xFE"
                                 "1\0_\0"
                                 "0\0_\0"
                                 "0\0,\0",
                                 14);
         WriteText(f.File("utf16.csv"), utf16 + std::string("\n\0", 2));
         WriteText(f.File("utf16_cut.csv"), utf16);
         WriteText(f.File("utf32.csv"), std::string("\xFF\xFE\0\0"
                                                    "0\0\0\0"
                                                    ",\0\0\0",
                                                    12));
         for (const char* name : {"utf16.csv", "utf16_cut.csv", "utf32.csv"})
         {
             // The two UTF-16 files must give the same message and the UTF-32 file its own one.
             // The file name is compared as a std::string, not as a pointer.
             const std::string wide = name == std::string("utf32.csv") ? "UTF-32" : "UTF-16";
             EXPECT_FALSE(e.LoadFromCsv(f.File(name))) << name;
             EXPECT_EQ(e.Attributes().Status(),
                       "Not loaded: " + f.File(name) + " is " + wide + " text; save it as UTF-8 or ASCII");
             EXPECT_EQ(t.GridTexts(), (std::vector<std::string>{"3_1_0", "0", "p", "0"})) << name;
         }
     }},
    {"AQuotedFileWithAByteOrderMarkLoadsAndSavesEveryCell",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         // Quoted cells with a space after each comma and CR LF endings. They must save back as
         // unquoted cells with LF endings.
         WriteText(f.File("other.csv"), "\xEF\xBB\xBF\"3_1_0\", \"0\"\r\n\"p\", \"1_0_0\"\r\n");
         t.Load(f.File("other.csv"));
         EXPECT_EQ(e.Attributes().Status(), "Loaded " + f.File("other.csv"));
         ASSERT_TRUE(t.Save(f.File("other_again.csv")));
         EXPECT_EQ(ReadText(f.File("other_again.csv")), "3_1_0,0,\np,1_0_0,\n");
     }},
    {"AFailedSaveSaysWhy",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         t.PaintEdgeGrid();
         EXPECT_FALSE(e.SaveToCsv(f.File("no_such_folder/level.csv")));
         // The message is expected to carry the system's error text for a missing folder.
         EXPECT_NE(e.Attributes().Status().find("No such file or directory"), std::string::npos)
             << e.Attributes().Status();
     }},
    {"AFailedSaveLeavesThePreviousFileWhole",
     [](MapEditorFault& t, MapEditor& e, const TempFolder& f)
     {
         t.PaintEdgeGrid();
         WriteText(f.File("level.csv"), "1_1_1,\n");
         // Something in the way of the temporary file: the save cannot be written.
         std::filesystem::create_directory(f.File("level.csv.tmp"));
         EXPECT_FALSE(e.SaveToCsv(f.File("level.csv")));
         EXPECT_EQ(ReadText(f.File("level.csv")), "1_1_1,\n");
         EXPECT_FALSE(e.SaveToCsv(f.File("no_such_folder/level.csv")));
         std::filesystem::remove(f.File("level.csv.tmp"));
         EXPECT_TRUE(e.SaveToCsv(f.File("level.csv")));
         EXPECT_EQ(ReadText(f.File("level.csv")), kEdgeFile);
         EXPECT_FALSE(std::filesystem::exists(f.File("level.csv.tmp")));
     }},
};

TEST_P(MapEditorFault, IsMended)
{
    // Each table row runs its check against this fixture's editor and folder.
    GetParam().check(*this, *editor, folder);
}

// gtest allows only letters, digits and underscores in a test name, and each name must be unique;
// every FaultCase name meets both rules.
INSTANTIATE_TEST_SUITE_P(Editor, MapEditorFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info)
                         { return std::string(info.param.name); });

// Without a usable tileset list the editor still opens: an empty grid, no palette, and the palette
// keys and painting do nothing.
class NoTilesets : public ::testing::TestWithParam<const char*>
{
};

TEST_P(NoTilesets, TheEditorOpensWithoutAPalette)
{
    // The temporary resources are declared before the singleton sweep, so the sweep is destroyed
    // first, while the files still exist.
    TestSupport::TempResources resources;
    const auto source = TestSupport::SourceResources();
    for (const char* file : {"Data/datapath_engine.txt", "Data/datapath_game.txt", "Data/config.json"})
    {
        resources.Write(file, ReadText(source / file));
    }
    // With "missing" there is no tileset list file at all. With "empty" the file holds a single
    // line end.
    if (std::string(GetParam()) == "empty")
    {
        resources.Write("Data/Game/MapTilesetData.txt", "\n");
    }
    CoreTest::SingletonSweep sweep;
    GameEngine::GetInstance();
    InitTransformStatics(1280, 720);
    LoadGameDataPaths();
    Platform::ClearKeyStates();
    MapEditor* editor = MapEditor::GetInstance();
    GameStateManager::GetInstance()->ChangeState(editor);
    EXPECT_TRUE(editor->Palette().SheetNames().empty());
    EXPECT_EQ(editor->Palette().Quad(), nullptr);
    // The grid is still built at the default 30 x 15 size even though there is no palette.
    EXPECT_EQ(editor->Grid().CellCount(), 30u * 15u);
    EXPECT_FALSE(editor->ShowTileset("Tilesheet_Default.png"));
    EXPECT_TRUE(editor->Palette().Quads().empty());

    Platform::SetKeyDown(Vk::Space, true);
    // Space must not enter the palette view when there are no sheets.
    editor->Update();
    EXPECT_FALSE(editor->PaletteView());
    // Without sheets, a selection followed by painting leaves the cell empty.
    editor->Palette().Select(1, 1);
    editor->PaintCell(0, 0);
    EXPECT_EQ(MapEditor::CellText(*editor->GridCell(0, 0)), "0");
    Platform::ClearKeyStates();
}

INSTANTIATE_TEST_SUITE_P(Editor, NoTilesets, ::testing::Values("missing", "empty"));
