/*
 * Runs the tilemap editor state: a world grid of cells painted from a tileset palette, plus a
 * panel (attributes) holding the typed grid size, the file dialog and status text. Each Update
 * reads keys, shifts the screen mouse by the camera's x and y, then either picks a palette cell or
 * paints, erases and marks spawns on the grid. Afterwards it draws the panel and any open dialog,
 * and pans only in grid view with no dialog. Grid rebuilds release the pool's spare quads and
 * resort entities by depth. Files go through EditorCsvFile, whose status text lands in the panel.
 */
#include "editor/MapEditor.h"
#include "editor/EditorCsvFile.h"
#include "editor/EditorLook.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <imgui.h>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Chosen after a CSV load; when it is not listed, index 0 is used instead.
const char* const kDefaultSheet = "Tilesheet_Default.png";

// Widgets may only be made between the start and the end of a GUI frame, and that needs both the
// ImGui context and the manager.
bool GuiFrameOpen()
{
    return ImGui::GetCurrentContext() != nullptr && ImguiManager::Exists() &&
           ImguiManager::GetInstance()->InFrame();
}
} // namespace

MapEditor::MapEditor()
{
    name = "Tilemap editor state";
}

void MapEditor::Load()
{
    // Reset comes first because the palette keeps any tileset list already read, so a second Load
    // would otherwise reuse the old names.
    palette.Reset();
    LoadTilesetNames();
    attributes.SetTypedSize(30, 15);
    RebuildGrid(30, 15, kCellSize);
    // Without a tileset list there is no palette: Space and painting then do nothing.
    if (!palette.SheetNames().empty())
    {
        // Runs after the grid exists; with no tileset list the palette stays without a quad.
        ChooseTileset(0);
    }
    EntityManager::GetInstance()->SortByDepth();
}

void MapEditor::LoadTilesetNames()
{
    palette.LoadTilesetNames();
}

void MapEditor::BuildCellGrid(int width, int height, float size)
{
    grid.BuildCells(width, height, size);
}

void MapEditor::BuildOverlayGrid(int width, int height, float size)
{
    grid.BuildOverlay(width, height, size);
}

// Cells and overlay are built at the new size before visibility is applied, so the new quads are
// shown or hidden like the rest and then culled.
void MapEditor::RebuildGrid(int width, int height, float size)
{
    BuildCellGrid(width, height, size);
    BuildOverlayGrid(width, height, size);
    grid.SetSize(width, height);
    ApplyViewVisibility();
    // What a larger grid left in the pool is not kept for later.
    quads.ReleaseSpares();
    EntityManager::GetInstance()->SortByDepth();
}

bool MapEditor::ShowTileset(const std::string& sheet)
{
    return palette.ShowSheet(sheet, paletteView);
}

void MapEditor::BuildPaletteCells()
{
    palette.BuildCells(paletteView);
}

void MapEditor::ApplyViewVisibility()
{
    grid.SetShown(!paletteView);
    palette.SetShown(paletteView);
    // The grid and the palette are shown in turn, never both. CullGrid returns at once in palette
    // view.
    CullGrid();
}

void MapEditor::Init()
{
    // Drops any stroke point left from before, so the first paint after entering does not draw a
    // line from a stale mouse position.
    LiftBrush();
    Camera::GetInstance()->position = Vec3(0.0f, 0.0f, 1.2f);
    ApplyViewVisibility();
    GraphicsEngine::GetInstance()->clearColour = {0.2f, 0.2f, 0.2f};
    if (GameObject* cursor = InputSystem::GetInstance()->cursorObject)
    {
        cursor->active = true;
    }
}

void MapEditor::Free()
{
    palette.SetShown(false);
    grid.SetShown(false);
}

void MapEditor::Unload()
{
    grid.Forget();
    palette.Forget();
}

void MapEditor::TogglePalette()
{
    // With no sheet quad there is no palette to switch to, and paletteView stays false.
    if (palette.Quad() == nullptr)
    {
        return;
    }
    paletteView = !paletteView;
    // Entering the palette puts the camera at (0, 0, 1.2). Leaving restores savedCamera, which
    // HandleKeys stores just before the toggle when leaving grid view.
    Camera::GetInstance()->position = paletteView ? Vec3(0.0f, 0.0f, 1.2f) : savedCamera;
    ApplyViewVisibility();
}

void MapEditor::CullGrid()
{
    if (paletteView)
    {
        return;
    }
    const std::size_t made = quads.MadeCount();
    // Culling may take quads for cells coming into view; MadeCount tells whether any of them are
    // newly made entities.
    grid.Cull(Camera::GetInstance()->position);
    // New quads join the end of the entity list: they take their place in the draw order.
    if (quads.MadeCount() != made)
    {
        EntityManager::GetInstance()->SortByDepth();
    }
}

void MapEditor::UpdatePaletteSelection(const Vec3& mouse)
{
    // A press counts only while the mouse is off the panel, so clicking a panel widget does not
    // also choose a palette square.
    palette.UpdateSelection(mouse,
                            InputSystem::GetInstance()->IsKeyDown(Vk::LButton) && !attributes.MouseOver());
}

// Each brush keeps its own last point. Releasing the left button (or E), or moving onto the panel,
// resets that point so the next press starts a new stroke. The middle button marks a spawn on the
// hovered cell, if there is one.
void MapEditor::HoverGrid(const Vec3& mouse)
{
    EditorCell* cell = grid.Hover(mouse);
    InputSystem* input = InputSystem::GetInstance();
    const bool free = !attributes.MouseOver();
    if (free && input->IsKeyDown(Vk::LButton))
    {
        StrokeBrush(mouse, cell, false);
    }
    else
    {
        paintFrom.reset();
    }
    if (free && cell != nullptr && input->IsKeyDown(Vk::MButton))
    {
        MarkSpawn(cell->column, cell->row);
    }
    if (free && input->IsKeyDown('E'))
    {
        StrokeBrush(mouse, cell, true);
    }
    else
    {
        eraseFrom.reset();
    }
}

void MapEditor::LiftBrush()
{
    paintFrom.reset();
    eraseFrom.reset();
}

void MapEditor::StrokeBrush(const Vec3& mouse, EditorCell* hovered, bool erase)
{
    std::optional<Vec3>& from = erase ? eraseFrom : paintFrom;
    std::vector<EditorCell*> crossed;
    if (from.has_value())
    {
        // CellsAlong is asked for the segment from the last point to the mouse, so a fast drag
        // fills the cells in between rather than leaving gaps.
        crossed = grid.CellsAlong(*from, mouse);
    }
    // A still brush (or its first frame) takes the cell under the mouse alone.
    if (!from.has_value() || (from->x == mouse.x && from->y == mouse.y))
    {
        // The hovered cell may be null (mouse off the grid); null entries are skipped below.
        crossed.assign(1, hovered);
    }
    from = mouse;
    for (EditorCell* cell : crossed)
    {
        if (cell != nullptr)
        {
            if (erase)
            {
                EraseCell(cell->column, cell->row);
            }
            else
            {
                PaintCell(cell->column, cell->row);
            }
        }
    }
}

// The look follows the cell's data. A tileset id of -1 is a spawn marker, a tile of (-1, -1) is
// erased, and a listed id shows its sheet cell. An id that is not listed keeps its data but shows
// white tinted kUnknownTileset.
void MapEditor::ShowCell(EditorCell& cell)
{
    if (cell.object == nullptr)
    {
        return; // away from the camera: the look is given when the cell comes into view
    }
    Mesh* mesh = cell.object->GetComponent<Mesh>();
    Vec3 colour = EditorLook::kWhite;
    if (cell.tilesetId == -1)
    {
        EditorLook::SetTextureOnce(*mesh, GamePath(GameKey::TextureFolder) + "UI_CharacterPortrait02.png");
        mesh->SetSheetCell(1, 1, 0, 0);
    }
    else if (cell.tileColumn == -1 && cell.tileRow == -1)
    {
        // A clear image: the sheets' corner cells are not all clear.
        EditorLook::SetTextureOnce(*mesh, EnginePath(EngineKey::TextureFolder) + "Transparent.png");
        mesh->SetSheetCell(1, 1, 0, 0);
    }
    else if (const std::string* sheet = palette.SheetOf(cell.tilesetId))
    {
        EditorLook::SetTextureOnce(*mesh, GamePath(GameKey::TextureFolder) + *sheet);
        // The mesh takes the whole sheet's grid (32 x 32 after Reset) and the cell's column and
        // row within it.
        mesh->SetSheetCell(palette.SheetColumns(), palette.SheetRows(), cell.tileColumn, cell.tileRow);
    }
    else
    {
        EditorLook::SetTextureOnce(*mesh, EnginePath(EngineKey::TextureFolder) + "White.png");
        mesh->SetSheetCell(1, 1, 0, 0);
        colour = EditorLook::kUnknownTileset;
    }
    mesh->SetColor(colour, 1.0f);
}

void MapEditor::PaintCell(int column, int row)
{
    EditorCell* cell = GridCell(column, row);
    // Painting needs a sheet shown and a square chosen; before the first click on the palette
    // nothing is painted.
    if (cell == nullptr || palette.Quad() == nullptr || palette.SelectedCell() == nullptr)
    {
        return;
    }
    cell->tileColumn = palette.SelectedColumn();
    // Palette rows and tile rows count from opposite ends. With 32 rows, palette row 0 is stored
    // as tile row 31, and row 31 as 0.
    cell->tileRow = palette.SheetRows() - palette.SelectedRow() - 1;
    cell->tilesetId = palette.CurrentTilesetId();
    cell->marker.clear();
    ShowCell(*cell);
}

void MapEditor::MarkSpawn(int column, int row)
{
    EditorCell* cell = GridCell(column, row);
    if (cell == nullptr)
    {
        return;
    }
    // Held over a spawn already marked, the button changes nothing, so later frames of the press
    // do not redraw it.
    if (cell->tilesetId != -1)
    {
        cell->tilesetId = -1;
        cell->marker = "p";
        cell->tileColumn = 0;
        cell->tileRow = 0;
        ShowCell(*cell);
    }
}

void MapEditor::EraseCell(int column, int row)
{
    EditorCell* cell = GridCell(column, row);
    if (cell == nullptr)
    {
        return;
    }
    cell->tileColumn = -1;
    cell->tileRow = -1;
    // An erased cell keeps the current tileset id with tile (-1, -1), which ShowCell draws as the
    // clear image.
    cell->tilesetId = palette.CurrentTilesetId();
    cell->marker.clear();
    ShowCell(*cell);
}

void MapEditor::ChooseTileset(int index)
{
    palette.Choose(index, paletteView);
}

void MapEditor::ClampGridSize(int& width, int& height)
{
    // Each side is kept between 1 and kMaxGridSide first; width is at least 1, so the division
    // below cannot be by zero.
    width = std::clamp(width, 1, kMaxGridSide);
    height = std::clamp(height, 1, kMaxGridSide);
    if (width * height > kMaxGridCells)
    {
        // Integer division keeps width * height within kMaxGridCells. Width stays as typed and
        // only height shrinks.
        height = kMaxGridCells / width;
    }
}

void MapEditor::ApplyTypedGridSize()
{
    int width = attributes.TypedWidth();
    int height = attributes.TypedHeight();
    ClampGridSize(width, height);
    // Cleared first, so a limit message from an earlier apply does not outlive a size that now
    // fits.
    attributes.SetStatus("");
    if (width != attributes.TypedWidth() || height != attributes.TypedHeight())
    {
        attributes.SetStatus("Grid limited to " + std::to_string(width) + " x " + std::to_string(height) +
                             " (at most " + std::to_string(kMaxGridSide) + " a side and " +
                             std::to_string(kMaxGridCells) + " cells)");
    }
    // The panel fields get the clamped size, so the shown numbers match the grid that is built.
    attributes.SetTypedSize(width, height);
    RebuildGrid(width, height, kCellSize);
}

std::string MapEditor::CellText(const EditorCell& cell)
{
    return EditorCsvFile::CellText(cell);
}

bool MapEditor::SaveToCsv(const std::string& path)
{
    std::string status;
    const bool saved = EditorCsvFile::Save(grid, path, status);
    attributes.SetStatus(status);
    return saved;
}

bool MapEditor::LoadFromCsv(const std::string& path)
{
    EditorCsvFile::Layer layer;
    std::string status;
    const bool loaded = EditorCsvFile::Read(
        path, {palette.SheetsById(), palette.SheetColumns(), palette.SheetRows()}, layer, status);
    attributes.SetStatus(status);
    // A failed read returns before the rebuild, leaving the current grid and its cells as they
    // were.
    if (!loaded)
    {
        return false;
    }
    RebuildGrid(layer.width, layer.height, kCellSize);
    attributes.SetTypedSize(layer.width, layer.height);
    // The palette, the combo and the painting id all name the same sheet.
    const int defaultIndex = palette.FindTileset(kDefaultSheet);
    ChooseTileset(defaultIndex >= 0 ? defaultIndex : 0);
    // Sorted after the palette choice, which may add a sheet quad, and before the painted cells
    // are given their looks.
    EntityManager::GetInstance()->SortByDepth();
    for (const EditorCell& read : layer.painted)
    {
        EditorCell* cell = GridCell(read.column, read.row);
        cell->tilesetId = read.tilesetId;
        cell->tileColumn = read.tileColumn;
        cell->tileRow = read.tileRow;
        cell->marker = read.marker;
        ShowCell(*cell);
    }
    return true;
}

void MapEditor::SetFileDialog(std::unique_ptr<FileDialog> dialog)
{
    attributes.SetFileDialog(std::move(dialog));
}

void MapEditor::RequestSave()
{
    // The callback captures this, so the editor must outlive a dialog it opened.
    attributes.AskForPath(FileDialogKind::Save, [this](const std::string& path) { SaveToCsv(path); });
}

void MapEditor::RequestLoad()
{
    attributes.AskForPath(FileDialogKind::Open, [this](const std::string& path) { LoadFromCsv(path); });
}

bool MapEditor::HandleKeys()
{
    InputSystem* input = InputSystem::GetInstance();
    if (input->IsKeyTriggered(Vk::Escape))
    {
        // Only stops the engine loop; the rest of this frame still runs.
        GameEngine::GetInstance()->running = false;
    }
    if (input->IsKeyTriggered(Vk::F3))
    {
        // Free has hidden every quad: nothing more of this frame may show them again.
        GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
        // Returning false makes Update stop at once, before it culls or paints.
        return false;
    }
    if (input->IsKeyTriggered(Vk::Space) && palette.Quad() != nullptr)
    {
        if (!paletteView)
        {
            // The grid camera is saved only when leaving grid view, so coming back from the
            // palette restores it.
            savedCamera = Camera::GetInstance()->position;
        }
        TogglePalette();
    }
    if (input->IsKeyTriggered('S'))
    {
        attributes.SetShown(!attributes.Shown());
    }
    return true;
}

void MapEditor::Update()
{
    // Taken before the panel is drawn. The later DialogOpen check is fresh, because the panel's
    // buttons can open a dialog during this frame.
    const bool dialogOpen = attributes.DialogOpen();
    if (dialogOpen)
    {
        LiftBrush();
    }
    else
    {
        if (!HandleKeys())
        {
            return;
        }
        CullGrid();
        const Vec3& eye = Camera::GetInstance()->position;
        Vec3 mouse = InputSystem::GetInstance()->GetMousePosition();
        // Screen mouse plus the camera's x and y gives the world point the grid and palette cells
        // use.
        mouse.x += eye.x;
        mouse.y += eye.y;
        if (paletteView)
        {
            LiftBrush();
            UpdatePaletteSelection(mouse);
        }
        else
        {
            HoverGrid(mouse);
        }
    }
    if (attributes.Shown() && GuiFrameOpen())
    {
        attributes.Show(*this);
    }
    else
    {
        // A hidden or undrawn panel must not keep blocking paint and palette clicks.
        attributes.ClearMouseOver();
    }
    if (attributes.DialogOpen())
    {
        if (GuiFrameOpen())
        {
            attributes.Dialog()->Show();
        }
        // The editor does not pan while a dialog is open.
        return;
    }
    // The palette is drawn on the screen and its cells in the world: the view stays put over it.
    if (!paletteView && !dialogOpen)
    {
        PanView();
    }
}

void MapEditor::PanView()
{
    InputSystem* input = InputSystem::GetInstance();
    Camera* camera = Camera::GetInstance();
    if (input->IsKeyTriggered(Vk::RButton))
    {
        const Vec3 negated = input->GetMousePositionNegated();
        // On press, the anchor is the negated mouse minus the camera. While held, the camera is
        // the negated mouse minus that anchor. Example: camera (2, 0) and negated mouse (5, 0)
        // give anchor (3, 0); when the negated mouse reaches (6, 0), the camera moves to (3, 0).
        panAnchor = Vec3(negated.x - camera->position.x, negated.y - camera->position.y, 0.0f);
    }
    if (input->IsKeyDown(Vk::RButton))
    {
        const Vec3 negated = input->GetMousePositionNegated();
        camera->position.x = negated.x - panAnchor.x;
        camera->position.y = negated.y - panAnchor.y;
    }
}
