#include "engine/physics/Map.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/CsvTileGrid.h"
#include "engine/physics/MapSurfaces.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include <array>
#include <cmath>

namespace KestrelEngine
{
namespace
{
constexpr float kNearZero = 1e-5f;
// A body falling faster than this is widened to whole cells so it cannot slip between probes.
constexpr float kFastFall = -500.0f;

// trunc(size) + trunc(size) mod trunc(cell): the widening of a falling body.
float EnlargedSize(float saved, float cell, float current)
{
    const int size = MapSurfaces::CellOf(saved);
    const int cellSize = MapSurfaces::CellOf(cell);
    if (cellSize == 0)
    {
        return current;
    }
    const int remainder = size % cellSize;
    return remainder != 0 ? static_cast<float>(size + remainder) : current;
}
} // namespace

Map::Map()
{
    EntityManager::GetInstance()->AddEntity(this);
    depthRef = &z;
}

Map::~Map()
{
    FreeGrids();
}

void Map::Draw()
{
    for (auto& row : tiles)
    {
        for (auto& tile : row)
        {
            if (tile != nullptr)
            {
                tile->Draw();
            }
        }
    }
}

void Map::SetTile(const std::string& /*code*/, Mesh* /*mesh*/, Transform* /*transform*/) {}

void Map::SetCollision(int row, int column)
{
    solid[row][column] = cells[row][column] != "0" ? 1 : 0;
}

bool Map::Load(const std::string& path)
{
    const bool read = LoadGrid(path);
    if (read)
    {
        CreateTiles();
    }
    return read;
}

bool Map::LoadGrid(const std::string& path)
{
    namedPoints.clear();
    // Named even when refused, so the lines about the layer name the file that failed.
    loadedPath = path;
    CsvTileGrid grid;
    if (!CsvTileGrid::Read(path, grid))
    {
        return false;
    }
    LoadGrid(grid);
    return true;
}

void Map::LoadGrid(const CsvTileGrid& grid)
{
    FreeGrids();
    namedPoints.clear();
    rows = grid.rows;
    cols = grid.cols;
    const auto width = static_cast<std::size_t>(cols);
    solid.assign(static_cast<std::size_t>(rows), std::vector<std::uint8_t>(width, 0));
    cells.assign(static_cast<std::size_t>(rows), std::vector<std::string>(width + 1));
    tiles.resize(static_cast<std::size_t>(rows));
    for (auto& row : tiles)
    {
        row.resize(width);
    }
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < cols; ++c)
        {
            const std::string& text = grid.cells[r][c];
            cells[r][c] = text;
            if (!text.empty() && text[0] == 'p')
            {
                namedPoints[text] = CellCentre(r, c); // a later point of the same name wins
                continue;
            }
            SetCollision(r, c);
        }
    }
}

void Map::CreateTiles()
{
    // Every tile has the same program: the first one looks the pair up, the others take it from there.
    const Mesh* first = nullptr;
    for (int r = 0; r < rows && r < static_cast<int>(cells.size()); ++r)
    {
        for (int c = 0; c < cols; ++c)
        {
            const std::string& text = cells[r][c];
            if (text.empty() || text[0] != 'p')
            {
                const Mesh* made = MakeTile(text, r, c, first);
                first = first != nullptr ? first : made;
            }
        }
    }
}

void Map::CreateTile(const std::string& code, int row, int column)
{
    MakeTile(code, row, column, nullptr);
}

Mesh* Map::MakeTile(const std::string& code, int row, int column, const Mesh* likeShaders)
{
    if (code == "0")
    {
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    if (likeShaders == nullptr || !mesh->TakeShadersOf(*likeShaders))
    {
        mesh->LoadShaders(EnginePath(EngineKey::WorldVertexShader), EnginePath(EngineKey::FragmentShader));
    }
    mesh->BuildQuad();
    Transform placement;
    placement.position = CellCentre(row, column);
    placement.scale = Vec3(cellWidth, cellHeight, 0.0f);
    placement.Update();
    mesh->modelMatrix = placement.model;
    mesh->SetColor(colour, alpha);
    Mesh* tile = mesh.get();
    tiles[row][column] = std::move(mesh);
    ++tileGeneration;
    SetTile(code, tile, &placement);
    return tile;
}

void Map::FreeGrids()
{
    ++tileGeneration;
    tiles.clear();
    cells.clear();
    solid.clear();
}

Vec3 Map::CellCentre(int row, int column) const
{
    return {static_cast<float>(column) * cellWidth + originX, originY - static_cast<float>(row) * cellHeight,
            z};
}

bool Map::IsSolid(int column, int row) const
{
    if (column < 0 || row < 0 || column >= cols || row >= rows)
    {
        return false;
    }
    // After FreeGrids rows and cols still hold the old size.
    if (static_cast<std::size_t>(row) >= solid.size() ||
        static_cast<std::size_t>(column) >= solid[row].size())
    {
        return false;
    }
    return solid[row][column] != 0;
}

int Map::ProbeBox(float x, float y, float w, float h) const
{
    const float W = w / cellWidth;
    const float H = h / cellHeight;
    const float cx = (x - originX) / cellWidth + 0.5f;
    const float cy = (originY - y) / cellHeight + 0.5f;
    auto hit = [this](float column, float row)
    { return IsSolid(MapSurfaces::CellOf(column), MapSurfaces::CellOf(row)); };

    // Wide or tall bodies get four probes per side, small ones two.
    const bool large = W >= 1.5f || H >= 1.5f;
    static constexpr std::array<float, 4> kLargeProbes{-1.0f / 8, 1.0f / 8, -3.0f / 8, 3.0f / 8};
    static constexpr std::array<float, 2> kSmallProbes{-1.0f / 4, 1.0f / 4};
    const float* along = large ? kLargeProbes.data() : kSmallProbes.data();
    const std::size_t count = large ? kLargeProbes.size() : kSmallProbes.size();
    int flags = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float f = along[i];
        if (hit(cx - W / 2, cy + f * H))
        {
            flags |= kContactLeft;
        }
        if (hit(cx + W / 2, cy + f * H))
        {
            flags |= kContactRight;
        }
        if (hit(cx + f * W, cy - H / 2))
        {
            flags |= kContactTop;
        }
        if (hit(cx + f * W, cy + H / 2))
        {
            flags |= kContactBottom;
        }
    }
    return flags;
}

int Map::ProbeBody(const RigidBody& body) const
{
    const Transform* transform = body.OwnerTransform();
    if (transform == nullptr)
    {
        return 0;
    }
    return ProbeBox(transform->position.x, transform->position.y, body.width, body.height);
}

float Map::SnapToCell(float y, bool ceiling, float heightInCells) const
{
    float half = heightInCells * 0.5f;
    if (heightInCells > 1.0f)
    {
        half -= 1.0f;
    }
    const float s = ceiling ? -1.0f : 1.0f;
    return (s * half + std::trunc((y - originY) / cellHeight) - 0.5f) * cellHeight + originY;
}

void Map::EnlargeWhileFalling(RigidBody& body) const
{
    if (!(body.savedWidth > -1.0f && body.savedHeight > -1.0f))
    {
        return;
    }
    const Transform* transform = body.OwnerTransform();
    if ((body.mapContactFlags & kContactBottom) != 0 || transform->velocity.y >= kFastFall)
    {
        body.width = body.savedWidth;
        body.height = body.savedHeight;
        return;
    }
    // From the record's size every time, so repeated calls while falling do not compound.
    body.width = EnlargedSize(body.savedWidth, cellWidth, body.width);
    body.height = EnlargedSize(body.savedHeight, cellHeight, body.height);
}

void Map::ResolveCollision(RigidBody& body) const
{
    Resolve(body, true);
}

void Map::KeepOut(RigidBody& body) const
{
    const Transform* transform = body.OwnerTransform();
    if (transform == nullptr ||
        !MapSurfaces(*this, body.width, body.height).Inside(transform->position.x, transform->position.y))
    {
        return;
    }
    Resolve(body, false);
}

void Map::Resolve(RigidBody& body, bool withFriction) const
{
    Transform* transform = body.OwnerTransform();
    if (transform == nullptr)
    {
        return;
    }
    const float probedWidth = body.width;
    const float probedHeight = body.height;
    const int flags = ProbeBody(body);
    EnlargeWhileFalling(body);
    // Placed with the size it has from now on (a fast fall widens it), as its box will be.
    const MapSurfaces surfaces(*this, body.width, body.height);
    Vec3& position = transform->position;
    Vec3& velocity = transform->velocity;
    // Side probes that have just sunk into the floor (or risen into the ceiling) are not against a wall:
    // a landing on a long frame must not throw the body sideways.
    const Vec3 previous = position - body.lastStep;
    const int walls =
        (flags & (kContactLeft | kContactRight)) != 0 ? surfaces.Walls(position.x, position.y, previous) : 0;
    ResolveWalls(walls, surfaces, previous.y, position, velocity);
    int floorAndCeiling = flags & (kContactTop | kContactBottom);
    // Pushed out of a wall, the outer floor and ceiling probes may have stood in the wall's cells: a step
    // met at speed would read as a floor inside its face. They are asked again at the corrected x.
    if (walls != 0)
    {
        floorAndCeiling =
            ProbeBox(position.x, position.y, probedWidth, probedHeight) & (kContactTop | kContactBottom);
    }
    if ((floorAndCeiling & kContactBottom) != 0)
    {
        position.y = surfaces.FloorY(position.x, position.y);
        velocity.y = 0.0f;
        if (withFriction && (std::fabs(velocity.x) > kNearZero || std::fabs(velocity.y) > kNearZero ||
                             std::fabs(velocity.z) > kNearZero))
        {
            body.ApplyFriction(body.dynamicFriction);
        }
    }
    if ((floorAndCeiling & kContactTop) != 0)
    {
        position.y = surfaces.CeilingY(position.x, position.y);
        velocity.y = 0.0f;
    }
    // Still inside (put there, or squeezed between cells on every side): out to the nearest free place.
    if (surfaces.Inside(position.x, position.y))
    {
        surfaces.MoveToNearestFree(position.x, position.y);
    }
    body.mapContactFlags = walls | floorAndCeiling;
}

void Map::ResolveWalls(int walls, const MapSurfaces& surfaces, float previousY, Vec3& position,
                       Vec3& velocity) const
{
    if (walls != 0)
    {
        velocity.x = 0.0f;
    }
    // Walls on both sides: the box is in the rock, where no sideways push helps; the floor, the ceiling
    // or the search for a free place gets it out.
    if (walls == kContactLeft)
    {
        position.x = surfaces.LeftWallX(position.x, position.y, previousY);
    }
    if (walls == kContactRight)
    {
        position.x = surfaces.RightWallX(position.x, position.y, previousY);
    }
}

void Map::ResolveParticleCollisions(const ParticleSystem& system) const
{
    for (Particle* particle : system.particles)
    {
        if (particle == nullptr || !particle->active)
        {
            continue;
        }
        if (RigidBody* body = particle->GetComponent<RigidBody>())
        {
            ResolveCollision(*body);
        }
    }
}
} // namespace KestrelEngine
