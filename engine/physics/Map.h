#pragma once
#include "engine/core/Entity.h"
#include "engine/math/Vec3.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KestrelEngine
{
class MapSurfaces;
class Mesh;
class ParticleSystem;
class RigidBody;
class Transform;
struct CsvTileGrid;

// One tile layer of a level: the cells of a CSV file, a solid flag and a tile quad per cell, and the
// named points the file marks. Row 0 is the top row; cell (r, c) is centred at
// (originX + c x cellWidth, originY - r x cellHeight, z). The layer class decides what a tile code shows
// and which codes are solid.
class Map : public Entity
{
public:
    // Registers with the entity manager, which owns the layer; its depth is z plus its depth offset.
    Map();
    ~Map() override;

    void Draw() override;
    // Called for every new tile quad so the layer class can dress it; nothing here.
    virtual void SetTile(const std::string& code, Mesh* mesh, Transform* transform);
    // Solid unless the cell's text is exactly "0".
    virtual void SetCollision(int row, int column);

    // LoadGrid, then CreateTiles.
    bool Load(const std::string& path);
    // The cells, solid flags and named points, without tile quads. False (and the layer as it was, bar
    // its named points and loadedPath) when the file cannot be opened or is refused.
    bool LoadGrid(const std::string& path);
    // Same from cells already read.
    void LoadGrid(const CsvTileGrid& grid);
    // A quad for every cell that is not a named point.
    void CreateTiles();
    void CreateTile(const std::string& code, int row, int column);
    // Deletes the quads and the grids; rows and cols keep their values.
    void FreeGrids();

    // Outside the grid nothing is solid.
    bool IsSolid(int column, int row) const;
    // Contact bits of the sides of the box centred at (x, y) that touch solid cells.
    int ProbeBox(float x, float y, float w, float h) const;
    // ProbeBox at the owner's position with the body's raw width and height fields.
    int ProbeBody(const RigidBody& body) const;
    // y that sets a body heightInCells tall on the floor (or under the ceiling) of the row its centre is
    // in. Right only while the body is less deep in the cell than its centre's row allows; the resolution
    // sets bodies on the cells their probes meet instead.
    float SnapToCell(float y, bool ceiling, float heightInCells) const;
    // Moves the body out of walls, then onto the floor or under the ceiling its probes meet at the
    // corrected x, stops it on those axes and stores the contacts. A body still inside solid cells after
    // that (placed there) goes to the nearest free place.
    void ResolveCollision(RigidBody& body) const;
    // The same for a body whose probes stand inside solid cells, without the floor's friction; nothing
    // for a body that is out (touching is out).
    void KeepOut(RigidBody& body) const;
    // The same for every active particle of the system's pool that has a body.
    void ResolveParticleCollisions(const ParticleSystem& system) const;

    std::vector<std::vector<std::uint8_t>> solid;
    // rows x (cols + 1) texts: one spare per row.
    std::vector<std::vector<std::string>> cells;
    int cols = 0;
    int rows = 0;
    std::vector<std::vector<std::unique_ptr<Mesh>>> tiles;
    float cellWidth = 100.0f;
    float cellHeight = 100.0f;
    float alpha = 1.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float z = 0.0f;
    Vec3 colour{1.0f, 1.0f, 1.0f};
    std::map<std::string, Vec3> namedPoints;

    // The file the grid came from (or the last one refused), for messages about its contents.
    std::string loadedPath;
    // Counts changes of the tile quads (made or freed), so geometry built from them knows when to rebuild.
    int tileGeneration = 0;

protected:
    Vec3 CellCentre(int row, int column) const;

private:
    // CreateTile; the shaders are taken from likeShaders when it has them. The tile, or null for "0".
    Mesh* MakeTile(const std::string& code, int row, int column, const Mesh* likeShaders);
    void EnlargeWhileFalling(RigidBody& body) const;
    void Resolve(RigidBody& body, bool withFriction) const;
    // Sets x beside the wall cells the contact bits name and stops the horizontal motion.
    void ResolveWalls(int walls, const MapSurfaces& surfaces, float previousY, Vec3& position,
                      Vec3& velocity) const;
};
} // namespace KestrelEngine
