#include "editor/MapEditor.h"
#include "editor/ImguiFileDialog.h"
#include "editor/TileLayerCsv.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Logging.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoundingBox.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <imgui.h>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr float kPaletteSize = 608.0f;
constexpr float kGridDepth = 0.1f;
constexpr float kOverlayDepth = 0.2f;
constexpr float kPaletteCellDepth = 0.1f;
constexpr float kPaletteDepth = 0.5f;
const Vec3 kWhite(1.0f, 1.0f, 1.0f);
const Vec3 kHovered(0.0f, 0.0f, 1.0f);
const Vec3 kOutline(0.0f, 0.5f, 0.0f);
const Vec3 kSelected(1.0f, 0.0f, 0.0f);
// Cells whose tileset is not in the list keep their code and show this colour.
const Vec3 kUnknownTileset(1.0f, 0.0f, 1.0f);
const char* const kDefaultSheet = "Tilesheet_Default.png";

bool GuiFrameOpen()
{
    return ImGui::GetCurrentContext() != nullptr && ImguiManager::Exists() &&
           ImguiManager::GetInstance()->InFrame();
}

Mesh* MeshOf(const EditorCell& cell)
{
    return cell.object->GetComponent<Mesh>();
}

BoundingBox* BoxOf(const EditorCell& cell)
{
    return cell.object->GetComponent<BoundingBox>();
}

// Every cell quad points at the engine's one record of its image: thousands of quads add no records.
void SetTextureOnce(Mesh& mesh, const std::string& path)
{
    mesh.UseSharedTexture(GraphicsEngine::GetInstance()->SharedTexture(path, kGlLinear));
}

} // namespace

MapEditor::MapEditor()
{
    name = "Tilemap editor state";
}

void MapEditor::Load()
{
    sheetColumns = 32;
    sheetRows = 32;
    selectedColumn = -1;
    selectedRow = -1;
    LoadTilesetNames();
    typedWidth = 30;
    typedHeight = 15;
    RebuildGrid(30, 15, kCellSize);
    // Without a tileset list there is no palette: Space and painting then do nothing.
    if (!tilesetNameList.empty())
    {
        ChooseTileset(0);
    }
    EntityManager::GetInstance()->SortByDepth();
}

void MapEditor::LoadTilesetNames()
{
    if (!tilesetNameList.empty())
    {
        return;
    }
    const std::string path = GamePath(GameKey::DataFolder) + "MapTilesetData.txt";
    std::ifstream file(path);
    if (!file.is_open())
    {
        LogError("Tile-map editor: cannot open \"" + path + "\"; no tileset to paint with");
        return;
    }
    int id = 0;
    std::string sheet;
    int columns = 0;
    int rows = 0;
    while (file >> id >> sheet >> columns >> rows)
    {
        if (tilesetNames.find(id) != tilesetNames.end())
        {
            LogError("\"" + path + "\": tileset id " + std::to_string(id) + " listed twice; \"" + sheet +
                     "\" ignored");
            continue;
        }
        tilesetNames.emplace(id, sheet);
        tilesetNameList.push_back(sheet);
        tilesetIdList.push_back(id);
    }
    if (tilesetNameList.empty())
    {
        LogError("\"" + path + "\" lists no tileset; no tileset to paint with");
    }
}

GameObject* MapEditor::TakeQuad(bool withBox)
{
    std::vector<GameObject*>& spare = withBox ? spareBoxQuads : spareQuads;
    if (!spare.empty())
    {
        GameObject* quad = spare.back();
        spare.pop_back();
        quad->active = true;
        return quad;
    }
    GameObject* quad = Factory::GetInstance()->Create<GameObject>();
    quad->GetComponent<Mesh>()->BuildQuad();
    if (withBox)
    {
        // The quad itself is the outline: no debug quad of its own.
        BoundingBox* box = quad->AddComponent<BoundingBox>(false);
        box->ownerTransform = quad->GetComponent<Transform>();
    }
    return quad;
}

void MapEditor::ReleaseQuads(CellTable& cells, bool withBox)
{
    std::vector<GameObject*>& spare = withBox ? spareBoxQuads : spareQuads;
    for (auto& [key, cell] : cells)
    {
        cell->object->active = false;
        spare.push_back(cell->object);
    }
    cells.clear();
}

EditorCell* MapEditor::MakeCell(CellTable& cells, int column, int row, bool withBox)
{
    auto cell = std::make_unique<EditorCell>();
    cell->column = column;
    cell->row = row;
    cell->object = TakeQuad(withBox);
    EditorCell* made = cell.get();
    cells[{column, row}] = std::move(cell);
    return made;
}

void MapEditor::PlaceQuad(EditorCell& cell, float x, float y, float width, float height, float depthOffset)
{
    GameObject* quad = cell.object;
    quad->SetPosition(x, y, 0.0f);
    quad->SetScale(width, height, 1.0f);
    quad->depthOffset = depthOffset;
    quad->RefreshTransform();
    if (BoundingBox* box = quad->GetComponent<BoundingBox>())
    {
        box->SetBounds(Vec3(x, y, 0.0f), width, height);
    }
}

void MapEditor::BuildCellGrid(int width, int height, float size)
{
    ReleaseQuads(gridCells, false);
    for (int r = 0; r < height; ++r)
    {
        for (int c = 0; c < width; ++c)
        {
            EditorCell* cell = MakeCell(gridCells, c, r, false);
            PlaceQuad(*cell, -width * size / 2.0f + c * size, height * size / 2.0f - r * size, size, size,
                      kGridDepth);
            ShowCell(*cell);
        }
    }
}

void MapEditor::BuildOverlayGrid(int width, int height, float size)
{
    ReleaseQuads(overlayCells, true);
    for (int r = 0; r < height; ++r)
    {
        for (int c = 0; c < width; ++c)
        {
            EditorCell* cell = MakeCell(overlayCells, c, r, true);
            PlaceQuad(*cell, -width * size / 2.0f + c * size, height * size / 2.0f - r * size, size, size,
                      kOverlayDepth);
            Mesh* mesh = MeshOf(*cell);
            SetTextureOnce(*mesh, EnginePath(EngineKey::TextureFolder) + "BoundingBoxWhite.png");
            mesh->SetSheetCell(1, 1, 0, 0);
            mesh->SetColor(kOutline, 1.0f);
        }
    }
}

void MapEditor::RebuildGrid(int width, int height, float size)
{
    BuildCellGrid(width, height, size);
    BuildOverlayGrid(width, height, size);
    gridWidth = width;
    gridHeight = height;
    ApplyViewVisibility();
    EntityManager::GetInstance()->SortByDepth();
}

int MapEditor::FindTilesetIndex(const std::string& sheet) const
{
    auto found = std::find(tilesetNameList.begin(), tilesetNameList.end(), sheet);
    return found == tilesetNameList.end() ? -1 : static_cast<int>(found - tilesetNameList.begin());
}

bool MapEditor::ShowTileset(const std::string& sheet)
{
    if (FindTilesetIndex(sheet) < 0)
    {
        return false;
    }
    if (palette != nullptr)
    {
        palette->active = false;
    }
    auto stored = palettes.find(sheet);
    if (stored != palettes.end())
    {
        palette = stored->second;
        palette->active = paletteView;
        return true;
    }
    GameObject* quad = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    Mesh* mesh = quad->GetComponent<Mesh>();
    mesh->BuildQuad();
    mesh->SetTexture(GamePath(GameKey::TextureFolder) + sheet, kGlLinear);
    quad->depthOffset = kPaletteDepth;
    quad->SetScale(kPaletteSize, kPaletteSize, 1.0f);
    quad->SetPosition(0.0f, 0.0f, -1.2f);
    quad->RefreshTransform();
    quad->active = paletteView;
    palette = quad;
    palettes[sheet] = quad;
    BuildPaletteCells();
    EntityManager::GetInstance()->SortByDepth();
    return true;
}

void MapEditor::BuildPaletteCells()
{
    ReleaseQuads(paletteCells, true);
    if (palette == nullptr || sheetColumns <= 0 || sheetRows <= 0)
    {
        return;
    }
    const Vec3& scale = palette->GetComponent<Transform>()->scale;
    const float d = scale.x / static_cast<float>(sheetColumns);
    const float e = scale.y / static_cast<float>(sheetRows);
    for (int j = 0; j < sheetColumns; ++j)
    {
        for (int i = 0; i < sheetRows; ++i)
        {
            EditorCell* cell = MakeCell(paletteCells, j, i, true);
            PlaceQuad(*cell, d / 2.0f - sheetColumns * d / 2.0f + j * d,
                      sheetRows * e / 2.0f - e / 2.0f - i * e, d, e, kPaletteCellDepth);
            Mesh* mesh = MeshOf(*cell);
            SetTextureOnce(*mesh, EnginePath(EngineKey::TextureFolder) + "BoundingBoxWhite.png");
            mesh->SetSheetCell(1, 1, 0, 0);
            mesh->SetColor(kWhite, 1.0f);
            cell->object->active = paletteView;
        }
    }
}

void MapEditor::ApplyViewVisibility()
{
    for (CellTable* cells : {&gridCells, &overlayCells})
    {
        for (auto& [key, cell] : *cells)
        {
            cell->object->active = !paletteView;
        }
    }
    for (auto& [key, cell] : paletteCells)
    {
        cell->object->active = paletteView;
    }
    if (palette != nullptr)
    {
        palette->active = paletteView;
    }
    CullGrid();
}

void MapEditor::Init()
{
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
    if (palette != nullptr)
    {
        palette->active = false;
    }
    for (CellTable* cells : {&overlayCells, &gridCells, &paletteCells})
    {
        for (auto& [key, cell] : *cells)
        {
            cell->object->active = false;
        }
    }
}

void MapEditor::Unload()
{
    // At exit the entity manager (made earlier) is gone already: the quads are not touched here.
    for (CellTable* cells : {&overlayCells, &gridCells, &paletteCells})
    {
        std::vector<GameObject*>& spare = cells == &gridCells ? spareQuads : spareBoxQuads;
        for (auto& [key, cell] : *cells)
        {
            spare.push_back(cell->object);
        }
        cells->clear();
    }
    tilesetNameList.clear();
    tilesetIdList.clear();
    tilesetNames.clear();
    palette = nullptr;
}

void MapEditor::TogglePalette()
{
    if (palette == nullptr)
    {
        return;
    }
    paletteView = !paletteView;
    Camera::GetInstance()->position = paletteView ? Vec3(0.0f, 0.0f, 1.2f) : savedCamera;
    ApplyViewVisibility();
}

void MapEditor::CullGrid()
{
    if (paletteView)
    {
        return;
    }
    const Vec3& eye = Camera::GetInstance()->position;
    for (CellTable* cells : {&overlayCells, &gridCells})
    {
        for (auto& [key, cell] : *cells)
        {
            const Vec3& at = cell->object->GetComponent<Transform>()->position;
            cell->object->active =
                std::fabs(at.x - eye.x) <= kCullHalfWidth && std::fabs(at.y - eye.y) <= kCullHalfHeight;
        }
    }
}

void MapEditor::UpdatePaletteSelection(const Vec3& mouse)
{
    const bool pressed = InputSystem::GetInstance()->IsKeyDown(Vk::LButton) && !mouseOverWindow;
    for (auto& [key, cell] : paletteCells)
    {
        Mesh* mesh = MeshOf(*cell);
        if (BoundingBox::ContainsPoint(mouse, *BoxOf(*cell)))
        {
            mesh->SetColor(kHovered, 1.0f);
            if (pressed)
            {
                selectedColumn = cell->column;
                selectedRow = cell->row;
            }
        }
        else
        {
            mesh->SetColor(kWhite, 1.0f);
        }
    }
    if (EditorCell* selected = PaletteCell(selectedColumn, selectedRow))
    {
        MeshOf(*selected)->SetColor(kSelected, 1.0f);
    }
}

void MapEditor::HoverGrid(const Vec3& mouse)
{
    InputSystem* input = InputSystem::GetInstance();
    const bool paint = input->IsKeyDown(Vk::LButton);
    const bool mark = input->IsKeyDown(Vk::MButton);
    const bool erase = input->IsKeyDown('E');
    for (auto& [key, cell] : overlayCells)
    {
        Mesh* mesh = MeshOf(*cell);
        if (!BoundingBox::ContainsPoint(mouse, *BoxOf(*cell)))
        {
            mesh->SetColor(kOutline, 1.0f);
            continue;
        }
        mesh->SetColor(kHovered, 1.0f);
        if (mouseOverWindow)
        {
            continue;
        }
        if (paint)
        {
            PaintCell(cell->column, cell->row);
        }
        if (mark)
        {
            MarkSpawn(cell->column, cell->row);
        }
        if (erase)
        {
            EraseCell(cell->column, cell->row);
        }
    }
}

void MapEditor::ShowCell(EditorCell& cell)
{
    Mesh* mesh = MeshOf(cell);
    Vec3 colour = kWhite;
    if (cell.tilesetId == -1)
    {
        SetTextureOnce(*mesh, GamePath(GameKey::TextureFolder) + "UI_CharacterPortrait02.png");
        mesh->SetSheetCell(1, 1, 0, 0);
    }
    else if (cell.tileColumn == -1 && cell.tileRow == -1)
    {
        // A clear image: the sheets' corner cells are not all clear.
        SetTextureOnce(*mesh, EnginePath(EngineKey::TextureFolder) + "Transparent.png");
        mesh->SetSheetCell(1, 1, 0, 0);
    }
    else if (auto sheet = tilesetNames.find(cell.tilesetId); sheet != tilesetNames.end())
    {
        SetTextureOnce(*mesh, GamePath(GameKey::TextureFolder) + sheet->second);
        mesh->SetSheetCell(sheetColumns, sheetRows, cell.tileColumn, cell.tileRow);
    }
    else
    {
        SetTextureOnce(*mesh, EnginePath(EngineKey::TextureFolder) + "White.png");
        mesh->SetSheetCell(1, 1, 0, 0);
        colour = kUnknownTileset;
    }
    mesh->SetColor(colour, 1.0f);
}

void MapEditor::PaintCell(int column, int row)
{
    EditorCell* cell = GridCell(column, row);
    if (cell == nullptr || palette == nullptr || PaletteCell(selectedColumn, selectedRow) == nullptr)
    {
        return;
    }
    cell->tileColumn = selectedColumn;
    cell->tileRow = sheetRows - selectedRow - 1;
    cell->tilesetId = currentTilesetId;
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
    cell->tilesetId = currentTilesetId;
    cell->marker.clear();
    ShowCell(*cell);
}

void MapEditor::ChooseTileset(int index)
{
    if (index < 0 || index >= static_cast<int>(tilesetNameList.size()))
    {
        return;
    }
    if (ShowTileset(tilesetNameList[static_cast<size_t>(index)]))
    {
        comboIndex = index;
        currentTilesetId = tilesetIdList[static_cast<size_t>(index)];
    }
}

void MapEditor::ClampGridSize(int& width, int& height)
{
    width = std::clamp(width, 1, kMaxGridSide);
    height = std::clamp(height, 1, kMaxGridSide);
    if (width * height > kMaxGridCells)
    {
        height = kMaxGridCells / width;
    }
}

void MapEditor::ApplyTypedGridSize()
{
    const int askedWidth = typedWidth;
    const int askedHeight = typedHeight;
    ClampGridSize(typedWidth, typedHeight);
    statusMessage.clear();
    if (askedWidth != typedWidth || askedHeight != typedHeight)
    {
        statusMessage = "Grid limited to " + std::to_string(typedWidth) + " x " +
                        std::to_string(typedHeight) + " (at most " + std::to_string(kMaxGridSide) +
                        " a side and " + std::to_string(kMaxGridCells) + " cells)";
    }
    RebuildGrid(typedWidth, typedHeight, kCellSize);
}

EditorCell* MapEditor::GridCell(int column, int row) const
{
    auto found = gridCells.find({column, row});
    return found == gridCells.end() ? nullptr : found->second.get();
}

EditorCell* MapEditor::OverlayCell(int column, int row) const
{
    auto found = overlayCells.find({column, row});
    return found == overlayCells.end() ? nullptr : found->second.get();
}

EditorCell* MapEditor::PaletteCell(int column, int row) const
{
    auto found = paletteCells.find({column, row});
    return found == paletteCells.end() ? nullptr : found->second.get();
}

std::string MapEditor::CellText(const EditorCell& cell)
{
    if (cell.tilesetId == -1)
    {
        return cell.marker.empty() ? std::string("p") : cell.marker;
    }
    if (cell.tileColumn == -1 && cell.tileRow == -1)
    {
        return "0";
    }
    return std::to_string(cell.tilesetId) + "_" + std::to_string(cell.tileColumn) + "_" +
           std::to_string(cell.tileRow);
}

bool MapEditor::SaveToCsv(const std::string& path)
{
    std::string text;
    for (int r = 0; r < gridHeight; ++r)
    {
        for (int c = 0; c < gridWidth; ++c)
        {
            const EditorCell* cell = GridCell(c, r);
            text += (cell != nullptr ? CellText(*cell) : std::string("0")) + ",";
        }
        text += "\n";
    }
    std::string failure;
    if (!TileLayerCsv::WriteFileReplacing(path, text, failure))
    {
        statusMessage = "Could not save " + path;
        LogError("Tile-map editor: cannot write \"" + path + "\"" +
                 (failure.empty() ? "" : " (" + failure + ")"));
        return false;
    }
    statusMessage = "Saved " + path;
    return true;
}

bool MapEditor::LoadFromCsv(const std::string& path)
{
    std::string text;
    if (!TileLayerCsv::ReadFile(path, text))
    {
        statusMessage = "Could not read " + path;
        LogError("Tile-map editor: cannot read \"" + path + "\"");
        return false;
    }
    const std::vector<std::vector<std::string>> rows = TileLayerCsv::ParseFields(text);
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    if (width < 1 || height < 1 || width > kMaxGridSide || height > kMaxGridSide ||
        width * height > kMaxGridCells)
    {
        statusMessage = "Not loaded: " + path + " is " + std::to_string(width) + " x " +
                        std::to_string(height) + " cells; the editor takes 1 to " +
                        std::to_string(kMaxGridSide) + " a side and at most " +
                        std::to_string(kMaxGridCells) + " cells";
        LogError("Tile-map editor: \"" + path + "\" refused: " + std::to_string(width) + " x " +
                 std::to_string(height) + " cells");
        return false;
    }

    RebuildGrid(width, height, kCellSize);
    typedWidth = width;
    typedHeight = height;
    // The palette, the combo and the painting id all name the same sheet.
    const int defaultIndex = FindTilesetIndex(kDefaultSheet);
    ChooseTileset(defaultIndex >= 0 ? defaultIndex : 0);
    EntityManager::GetInstance()->SortByDepth();

    statusMessage = "Loaded " + path;
    for (int r = 0; r < height; ++r)
    {
        const std::vector<std::string>& fields = rows[static_cast<size_t>(r)];
        const int count = std::min(width, static_cast<int>(fields.size()));
        for (int c = 0; c < count; ++c)
        {
            const std::string& field = fields[static_cast<size_t>(c)];
            EditorCell* cell = GridCell(c, r);
            if (!field.empty() && field.front() == 'p')
            {
                cell->tilesetId = -1;
                cell->marker = field;
                cell->tileColumn = 0;
                cell->tileRow = 0;
                ShowCell(*cell);
                continue;
            }
            const int tileset = TileLayerCsv::LeadingNumber(field);
            if (tileset == 0)
            {
                continue;
            }
            const std::vector<std::string> pieces = TileLayerCsv::Split(field, '_');
            if (pieces.size() < 3 || tileset == -1)
            {
                statusMessage = "Loaded " + path + " up to the bad code \"" + field + "\"";
                LogError("Tile-map editor: \"" + path + "\": bad tile code \"" + field +
                         "\"; the rest is not read");
                return true;
            }
            if (tilesetNames.find(tileset) == tilesetNames.end())
            {
                LogError("Tile-map editor: \"" + path + "\": tile code \"" + field + "\" names tileset " +
                         std::to_string(tileset) + ", which \"MapTilesetData.txt\" does not list");
            }
            cell->tilesetId = tileset;
            cell->tileColumn = TileLayerCsv::LeadingNumber(pieces[1]);
            cell->tileRow = TileLayerCsv::LeadingNumber(pieces[2]);
            ShowCell(*cell);
        }
    }
    return true;
}

void MapEditor::SetFileDialog(std::unique_ptr<FileDialog> dialog)
{
    fileDialog = std::move(dialog);
}

void MapEditor::RequestSave()
{
    if (fileDialog == nullptr)
    {
        fileDialog = std::make_unique<ImguiFileDialog>(GamePath(GameKey::DataFolder));
    }
    fileDialog->Ask(FileDialogKind::Save,
                    [this](const std::optional<std::string>& path)
                    {
                        if (path)
                        {
                            SaveToCsv(*path);
                        }
                    });
}

void MapEditor::RequestLoad()
{
    if (fileDialog == nullptr)
    {
        fileDialog = std::make_unique<ImguiFileDialog>(GamePath(GameKey::DataFolder));
    }
    fileDialog->Ask(FileDialogKind::Open,
                    [this](const std::optional<std::string>& path)
                    {
                        if (path)
                        {
                            LoadFromCsv(*path);
                        }
                    });
}

void MapEditor::Update()
{
    const bool dialogOpen = fileDialog != nullptr && fileDialog->IsOpen();
    InputSystem* input = InputSystem::GetInstance();
    Camera* camera = Camera::GetInstance();
    if (!dialogOpen)
    {
        if (input->IsKeyTriggered(Vk::Escape))
        {
            GameEngine::GetInstance()->running = false;
        }
        if (input->IsKeyTriggered(Vk::F3))
        {
            // Free has hidden every quad: nothing more of this frame may show them again.
            GameStateManager::GetInstance()->ChangeState(ZelGameLogic::GetInstance());
            return;
        }
        if (input->IsKeyTriggered(Vk::Space) && palette != nullptr)
        {
            if (!paletteView)
            {
                savedCamera = camera->position;
            }
            TogglePalette();
        }
        if (input->IsKeyTriggered('S'))
        {
            showAttributes = !showAttributes;
        }
        CullGrid();
        Vec3 mouse = input->GetMousePosition();
        mouse.x += camera->position.x;
        mouse.y += camera->position.y;
        if (paletteView)
        {
            UpdatePaletteSelection(mouse);
        }
        else
        {
            HoverGrid(mouse);
        }
    }
    if (showAttributes && GuiFrameOpen())
    {
        ShowAttributesWindow();
    }
    else
    {
        mouseOverWindow = false;
    }
    if (fileDialog != nullptr && fileDialog->IsOpen())
    {
        if (GuiFrameOpen())
        {
            fileDialog->Show();
        }
        return;
    }
    // The palette is drawn on the screen and its cells in the world: the view stays put over it.
    if (!paletteView && !dialogOpen)
    {
        if (input->IsKeyTriggered(Vk::RButton))
        {
            const Vec3 negated = input->GetMousePositionNegated();
            panAnchor = Vec3(negated.x - camera->position.x, negated.y - camera->position.y, 0.0f);
        }
        if (input->IsKeyDown(Vk::RButton))
        {
            const Vec3 negated = input->GetMousePositionNegated();
            camera->position.x = negated.x - panAnchor.x;
            camera->position.y = negated.y - panAnchor.y;
        }
    }
}

void MapEditor::ShowAttributesWindow()
{
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(320.0f, 250.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("Attributes", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    // An open combo list is a window of its own: any GUI window under the mouse stops painting.
    mouseOverWindow = ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows |
                                             ImGuiHoveredFlags_AllowWhenBlockedByPopup) ||
                      ImGui::GetIO().WantCaptureMouse;
    ImGui::InputInt("Grid Width", &typedWidth, 1, 100);
    ImGui::InputInt("Grid Height", &typedHeight, 1, 100);
    if (ImGui::Button("Update"))
    {
        ApplyTypedGridSize();
    }
    ImGui::NewLine();
    ImGui::NewLine();
    ImGui::NewLine();
    if (tilesetNameList.empty())
    {
        ImGui::TextDisabled("No tileset listed");
    }
    else if (ImGui::BeginCombo("Sprite Sheet", tilesetNameList[static_cast<size_t>(comboIndex)].c_str()))
    {
        for (int k = 0; k < static_cast<int>(tilesetNameList.size()); ++k)
        {
            if (ImGui::Selectable(tilesetNameList[static_cast<size_t>(k)].c_str(), k == comboIndex) &&
                k != comboIndex)
            {
                ChooseTileset(k);
            }
        }
        ImGui::EndCombo();
    }
    ImGui::NewLine();
    ImGui::NewLine();
    if (ImGui::Button("Save to CSV"))
    {
        RequestSave();
    }
    ImGui::SameLine();
    if (ImGui::Button("Load from CSV"))
    {
        RequestLoad();
    }
    if (!statusMessage.empty())
    {
        ImGui::TextWrapped("%s", statusMessage.c_str());
    }
    ImGui::End();
}
