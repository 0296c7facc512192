#include "game/map/ZelMap.h"
#include "game/map/TileLists.h"
#include "engine/core/DataPaths.h"
#include "engine/core/DataWord.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/RigidBody.h"
#include <algorithm>
#include <cmath>

using namespace KestrelEngine;

std::map<int, Tilemap*> tilesets;
std::map<std::string, TileRef> tileDictionary;
std::set<std::string> solidTileCodes;
bool mapAlphaActive = false;

std::function<bool()> ZelMap::playerInGasForm;

namespace
{
// Every tile layer alive, for finding the layer that hides another.
std::vector<ZelMap*> liveLayers;
} // namespace

ZelMap::ZelMap()
{
    liveLayers.push_back(this);
}

ZelMap::~ZelMap()
{
    liveLayers.erase(std::remove(liveLayers.begin(), liveLayers.end(), this), liveLayers.end());
}

namespace
{
// GL enum of the additive layers' destination factor; the blend colour stays at its default (0), so
// this adds the source in full.
constexpr uint32_t kGlOneMinusConstantAlpha = 0x8004;
// Cell sizes divide every grid computation: a size that is not positive keeps the previous one.
void ReadCellSize(RecordReader& record, const char* field, float& size, const std::string& source)
{
    float read = size;
    if (record.Float(field, read))
    {
        if (read > 0.0f)
        {
            size = read;
        }
        else
        {
            LogError("Map data \"" + source + "\": cell size " + std::to_string(read) + " is not positive");
        }
    }
}

int TruncCell(float value)
{
    if (std::isnan(value))
    {
        return -1;
    }
    return static_cast<int>(std::fmax(-1e9f, std::fmin(1e9f, value)));
}

// Where point (in the space the quads are placed in) lands on the screen, -1 to 1 across; false behind
// the eye. The view is row-major, the projection in GL's column order.
bool ScreenPoint(const Camera& camera, const Vec3& point, float& x, float& y)
{
    const Mat4& v = camera.view;
    const float seen[4] = {v[0] * point.x + v[1] * point.y + v[2] * point.z + v[3],
                           v[4] * point.x + v[5] * point.y + v[6] * point.z + v[7],
                           v[8] * point.x + v[9] * point.y + v[10] * point.z + v[11],
                           v[12] * point.x + v[13] * point.y + v[14] * point.z + v[15]};
    const Mat4& p = camera.projection;
    float clip[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        clip[i] = p[i] * seen[0] + p[4 + i] * seen[1] + p[8 + i] * seen[2] + p[12 + i] * seen[3];
    }
    if (clip[3] <= 0.0f)
    {
        return false;
    }
    x = clip[0] / clip[3];
    y = clip[1] / clip[3];
    return true;
}

// [centre - radius, centre + radius) clipped to [0, count).
void Clip(int centre, int radius, int count, int& first, int& end)
{
    const long long low = static_cast<long long>(centre) - radius;
    const long long high = static_cast<long long>(centre) + radius;
    first = static_cast<int>(std::max(low, 0LL));
    end = static_cast<int>(std::min(static_cast<long long>(count), high));
}
} // namespace

std::string TileCode(int tilesetId, int column, int row)
{
    return std::to_string(tilesetId) + "_" + std::to_string(column) + "_" + std::to_string(row);
}

void ZelMap::LoadTileData()
{
    TileLists::ReadSolidCodes();
    TileLists::ReadTilesets();
}

const TileRef* ZelMap::FindTile(const std::string& code)
{
    const auto found = tileDictionary.find(code);
    return found != tileDictionary.end() ? &found->second : nullptr;
}

namespace
{
// The CSV file of a layer name; empty (and one error line) for a name that cannot be a file name.
std::string LayerFile(const std::string& name, const std::string& source)
{
    // As an archetype name: the name becomes a file name, and one past the file system's limit cannot be.
    if (name.size() > kMaxFileNameWord)
    {
        LogError("Map data \"" + source + "\": layer name \"" + EchoWord(name) + "\" is longer than " +
                 std::to_string(kMaxFileNameWord) + " characters; the layer stays empty");
        return "";
    }
    return GamePath(GameKey::DataFolder) + name + ".csv";
}
} // namespace

void ZelMap::Deserialize(Serializer& serializer)
{
    const std::string source = serializer.SourceName();
    RecordReader record(serializer, "map-data record");
    if (record.Word("layer name", csvPath))
    {
        csvPath = LayerFile(csvPath, source);
    }
    record.Flag("collisionLayer", collisionLayer);
    record.Float("depth offset", depthOffset);
    ReadCellSize(record, "cellWidth", cellWidth, source);
    ReadCellSize(record, "cellHeight", cellHeight, source);
    record.Int("drawRadiusColumns", drawRadiusColumns);
    record.Int("drawRadiusRows", drawRadiusRows);
    record.Float("originX", originX);
    record.Float("originY", originY);
    record.Float("z", z);
    record.Float("colour red", colour.x);
    record.Float("colour green", colour.y);
    record.Float("colour blue", colour.z);
    record.Float("alpha", alpha);
    record.Flag("fadeUnlessGas", fadeUnlessGas);
    record.Float("fadeAlpha", fadeAlpha);
    record.Flag("fadeForGas", fadeForGas);
    record.Float("gasAlpha", gasAlpha);
    record.Flag("additiveBlend", additiveBlend);
    // No record at all is the end of the file, which the reading loop handles.
    if (!record.Empty())
    {
        record.ReportShort();
    }
    active = true;
}

void ZelMap::ReportOnce(const std::string& word, const std::string& problem)
{
    if (reported.insert(word).second)
    {
        LogError("Tile layer \"" + loadedPath + "\": " + problem + " \"" + EchoWord(word) + "\"");
    }
}

void ZelMap::SetTile(const std::string& code, Mesh* mesh, Transform* transform)
{
    const TileRef* tile = FindTile(code);
    const auto tileset = tile != nullptr ? tilesets.find(tile->tilesetId) : tilesets.end();
    if (tile == nullptr || tileset == tilesets.end())
    {
        // Invisible; a code of the collision list alone is a deliberate invisible wall.
        if (tile != nullptr)
        {
            ReportOnce(code, "no tileset " + std::to_string(tile->tilesetId) + " for tile code");
        }
        else if (!code.empty() && solidTileCodes.find(code) == solidTileCodes.end())
        {
            ReportOnce(code, "unknown tile code");
        }
        transform->scale = Vec3(0.0f, 0.0f, 0.0f);
        transform->Update();
        mesh->modelMatrix = transform->model;
        return;
    }
    const Tilemap& sheet = *tileset->second;
    // The tiles share the sheet's texture through the engine's cache; no tile owns it.
    mesh->UseSharedTexture(GraphicsEngine::GetInstance()->SharedTexture(sheet.texturePath, kGlLinear));
    mesh->SetSheetCell(sheet.columns, sheet.rows, tile->column, tile->row);
}

void ZelMap::SetCollision(int row, int column)
{
    solid[row][column] = solidTileCodes.find(cells[row][column]) != solidTileCodes.end() ? 1 : 0;
}

const Transform* ZelMap::PlayerTransform() const
{
    if (player == nullptr || *player == nullptr)
    {
        return nullptr;
    }
    return (*player)->OwnerTransform();
}

bool ZelMap::DrawnAtDepth(float playerZ, float cameraZ) const
{
    const float apart = std::fabs(playerZ - z);
    if (apart > 1.5f)
    {
        return false;
    }
    // Layers off the player's depth show only while the camera moves (zooms) away from its rest.
    const bool cameraAtRest = std::fabs(cameraZ - 1.2f - playerZ) < 0.05f;
    return !(apart > 0.5f && cameraAtRest);
}

ZelMap::DrawWindow ZelMap::WindowAround(const Vec3& playerPosition) const
{
    const int column = TruncCell((playerPosition.x - originX) / cellWidth + 0.5f);
    const int row = TruncCell((originY - playerPosition.y) / cellHeight + 0.5f);
    DrawWindow window;
    Clip(column, drawRadiusColumns, cols, window.firstColumn, window.endColumn);
    Clip(row, drawRadiusRows, rows, window.firstRow, window.endRow);
    return window;
}

void ZelMap::PrepareTile(Mesh& tile, bool playerIsGas) const
{
    if (additiveBlend)
    {
        tile.blendSource = kGlSrcAlpha;
        tile.blendDestination = kGlOneMinusConstantAlpha;
        tile.blendEquation = kGlFuncAdd;
    }
    if (fadeUnlessGas)
    {
        tile.SetAlpha(playerIsGas ? 1.0f : fadeAlpha);
    }
    if (fadeForGas)
    {
        tile.SetAlpha(playerIsGas || mapAlphaActive ? gasAlpha : 1.0f);
    }
}

float ZelMap::LayerAlpha(bool playerIsGas) const
{
    // The order of PrepareTile: the gas fade wins over the other.
    if (fadeForGas)
    {
        return playerIsGas || mapAlphaActive ? gasAlpha : 1.0f;
    }
    if (fadeUnlessGas)
    {
        return playerIsGas ? 1.0f : fadeAlpha;
    }
    return -1.0f;
}

void ZelMap::Draw()
{
    const Transform* playerTransform = PlayerTransform();
    if (playerTransform == nullptr || GraphicsEngine::GetInstance()->WorldHeld())
    {
        return;
    }
    const Vec3& p = playerTransform->position;
    if (!DrawnAtDepth(p.z, Camera::GetInstance()->position.z))
    {
        return;
    }
    const bool gas = playerInGasForm && playerInGasForm();
    const DrawWindow window = WindowAround(p);
    if (!QueueWindow(window, gas))
    {
        DrawTiles(window, gas);
    }
}

void ZelMap::DrawTiles(const DrawWindow& window, bool playerIsGas)
{
    for (int c = window.firstColumn; c < window.endColumn; ++c)
    {
        for (int r = window.firstRow; r < window.endRow; ++r)
        {
            // After FreeGrids rows and cols still hold the old size.
            if (static_cast<std::size_t>(r) >= tiles.size() || static_cast<std::size_t>(c) >= tiles[r].size())
            {
                continue;
            }
            Mesh* tile = tiles[r][c].get();
            if (tile != nullptr)
            {
                PrepareTile(*tile, playerIsGas);
                tile->Draw();
            }
        }
    }
}

bool ZelMap::QueueWindow(const DrawWindow& window, bool playerIsGas)
{
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    if (!graphics->Batching() || !graphics->HasContext())
    {
        return false;
    }
    if (!geometry.BuiltFrom(tileGeneration))
    {
        BuildGeometry();
    }
    if (!geometryUsable)
    {
        return false;
    }
    const float layerAlpha = LayerAlpha(playerIsGas);
    if ((layerAlpha < 0.0f || layerAlpha >= 1.0f) && graphics->NothingDrawnYet() && CoversView(window))
    {
        graphics->ClearNotNeeded();
    }
    const Vec3& playerPosition = PlayerTransform()->position;
    geometry.Queue(graphics->Quads(), window.firstRow, window.endRow, window.firstColumn, window.endColumn,
                   layerAlpha, CoverFrom(playerPosition, playerIsGas));
    return true;
}

bool ZelMap::DrawsOpaque(const Vec3& playerPosition, bool playerIsGas)
{
    if (!active || hidden || additiveBlend || PlayerTransform() == nullptr ||
        !DrawnAtDepth(playerPosition.z, Camera::GetInstance()->position.z))
    {
        return false;
    }
    const float layerAlpha = LayerAlpha(playerIsGas);
    if (layerAlpha >= 0.0f && layerAlpha < 1.0f)
    {
        return false;
    }
    if (!geometry.BuiltFrom(tileGeneration))
    {
        BuildGeometry();
    }
    return geometryUsable;
}

TileLayerGeometry::Cover ZelMap::CoverFrom(const Vec3& playerPosition, bool playerIsGas) const
{
    const std::vector<Entity*>& order = EntityManager::GetInstance()->Entities();
    const auto self = std::find(order.begin(), order.end(), this);
    for (ZelMap* other : liveLayers)
    {
        // The same cells on the same plane (the grids whole cells apart, so the quads' corners are the
        // same numbers), the same player, and drawn after this layer.
        int rowShift = 0;
        int columnShift = 0;
        if (other == this || other->z != z || other->cellWidth != cellWidth ||
            other->cellHeight != cellHeight || !WholeCellsApart(*other, rowShift, columnShift) ||
            other->player != player || self == order.end() ||
            std::find(self + 1, order.end(), other) == order.end() ||
            !other->DrawsOpaque(playerPosition, playerIsGas))
        {
            continue;
        }
        const DrawWindow window = other->WindowAround(playerPosition);
        return {&other->geometry, window.firstRow, window.endRow, window.firstColumn,
                window.endColumn, rowShift,        columnShift};
    }
    return {};
}

bool ZelMap::WholeCellsApart(const ZelMap& other, int& rowShift, int& columnShift) const
{
    // Whole numbers of a modest size: every cell centre of either grid is then an exact float, the same
    // on both, and so are the tile quads' corners.
    constexpr float kLargest = 1 << 20;
    const auto whole = [&](float v) { return std::fabs(v) < kLargest && v == std::floor(v); };
    if (!whole(originX) || !whole(originY) || !whole(other.originX) || !whole(other.originY) ||
        !whole(cellWidth) || !whole(cellHeight) || cellWidth <= 0.0f || cellHeight <= 0.0f)
    {
        return false;
    }
    const float columns = (originX - other.originX) / cellWidth;
    const float rows = (other.originY - originY) / cellHeight;
    if (!whole(columns) || !whole(rows))
    {
        return false;
    }
    columnShift = static_cast<int>(columns);
    rowShift = static_cast<int>(rows);
    return true;
}

void ZelMap::BuildGeometry()
{
    geometryUsable = true;
    geometry.Build(
        *this,
        [&](const Mesh& tile, int row, int column, TileLayerGeometry::TileLook& look)
        {
            if (!tile.shadersReady || !tile.drawable)
            {
                return false; // a single draw would show nothing either
            }
            const ProgramEntry* program = tile.shader.entry;
            if (program == nullptr || !program->batchable || tile.vertexCount != 4 || tile.triangleCount != 2)
            {
                geometryUsable = false;
                return false;
            }
            look.state.program = tile.shader.entry;
            look.state.texture = tile.texture->glTexture;
            look.state.blendSource = additiveBlend ? kGlSrcAlpha : tile.blendSource;
            look.state.blendDestination = additiveBlend ? kGlOneMinusConstantAlpha : tile.blendDestination;
            look.state.blendEquation = additiveBlend ? kGlFuncAdd : tile.blendEquation;
            const bool normalBlend = look.state.blendSource == kGlSrcAlpha &&
                                     look.state.blendDestination == kGlOneMinusSrcAlpha &&
                                     look.state.blendEquation == kGlFuncAdd;
            const TileRef* ref = FindTile(cells[row][column]);
            const auto sheet = ref != nullptr ? tilesets.find(ref->tilesetId) : tilesets.end();
            look.opaque = normalBlend && tile.vertices[0].a >= 1.0f && sheet != tilesets.end() &&
                          sheet->second->CellOpaque(ref->column, ref->row);
            return true;
        });
}

Vec3 ZelMap::PlacedCorner(int row, int column, float cornerX, float cornerY) const
{
    // As Map::CreateTile places a tile.
    Transform placement;
    placement.position = CellCentre(row, column);
    placement.scale = Vec3(cellWidth, cellHeight, 0.0f);
    placement.Update();
    const Mat4& m = placement.model;
    return {m[0] * cornerX + m[1] * cornerY + m[3], m[4] * cornerX + m[5] * cornerY + m[7],
            m[8] * cornerX + m[9] * cornerY + m[11]};
}

bool ZelMap::CoversView(const DrawWindow& window) const
{
    if (!geometry.WindowOpaque(window.firstRow, window.endRow, window.firstColumn, window.endColumn))
    {
        return false;
    }
    // The window's outer corners, taken to the screen: they must lie beyond all four sides of it.
    const Camera* camera = Camera::GetInstance();
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    if (!ScreenPoint(*camera, PlacedCorner(window.endRow - 1, window.firstColumn, -0.5f, -0.5f), x0, y0) ||
        !ScreenPoint(*camera, PlacedCorner(window.firstRow, window.endColumn - 1, 0.5f, 0.5f), x1, y1))
    {
        return false;
    }
    // A little past the edge: a rounding error must not leave a line of stale pixels.
    constexpr float kMargin = 0.01f;
    return x0 < -1.0f - kMargin && y0 < -1.0f - kMargin && x1 > 1.0f + kMargin && y1 > 1.0f + kMargin;
}
