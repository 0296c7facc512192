#pragma once
#include "engine/core/ISerializable.h"
#include "engine/physics/Map.h"
#include "game/map/TileLayerGeometry.h"
#include "game/map/TileRef.h"
#include "game/map/Tilemap.h"
#include <functional>
#include <map>
#include <set>
#include <string>

namespace KestrelEngine
{
class RigidBody;
class Transform;
} // namespace KestrelEngine

// The tile dictionaries, read once by ZelMap::LoadTileData and kept for the run.
extern std::map<int, Tilemap*> tilesets;
extern std::map<std::string, TileRef> tileDictionary;
extern std::set<std::string> solidTileCodes;
// Set by the game's interaction pass while the player touches a "MapAlpha" object.
extern bool mapAlphaActive;

// Tile code of cell (column, row) of tileset id: "3_2_1".
std::string TileCode(int tilesetId, int column, int row);

// The game's tile layer: codes name cells of tileset sheets, solid cells are the codes of the collision
// list, and only the tiles around the player are drawn, faded by the player's form.
class ZelMap : public KestrelEngine::Map, public KestrelEngine::ISerializable
{
public:
    // Whether the player is in its gas form; the game fills it in (no player: never gas).
    static std::function<bool()> playerInGasForm;

    // Which cells a draw covers: columns [firstColumn, endColumn), rows [firstRow, endRow).
    struct DrawWindow
    {
        int firstColumn = 0;
        int endColumn = 0;
        int firstRow = 0;
        int endRow = 0;
    };

    ZelMap();
    ~ZelMap() override;
    ZelMap(const ZelMap&) = delete;
    ZelMap& operator=(const ZelMap&) = delete;

    // Reads "MapCollisionData.txt" and "MapTilesetData.txt" into the three tables.
    static void LoadTileData();
    // The dictionary entry of a code, or null; never inserts.
    static const TileRef* FindTile(const std::string& code);

    // One map-data record; the layer is active afterwards.
    void Deserialize(KestrelEngine::Serializer& serializer) override;

    // Unknown codes make the tile invisible; known ones show their sheet cell.
    void SetTile(const std::string& code, KestrelEngine::Mesh* mesh,
                 KestrelEngine::Transform* transform) override;
    // Solid exactly when the cell's code is in the collision list.
    void SetCollision(int row, int column) override;
    void Draw() override;

    // Whether a layer at this depth is drawn for a player at playerZ seen from a camera at cameraZ.
    bool DrawnAtDepth(float playerZ, float cameraZ) const;
    DrawWindow WindowAround(const KestrelEngine::Vec3& playerPosition) const;
    // Blend and fade of one tile about to be drawn.
    void PrepareTile(KestrelEngine::Mesh& tile, bool playerIsGas) const;
    // The fade every tile of the layer takes now; negative when the tiles keep their own alpha.
    float LayerAlpha(bool playerIsGas) const;

    std::string csvPath;
    int drawRadiusColumns = 0;
    int drawRadiusRows = 0;
    bool fadeUnlessGas = false;
    bool fadeForGas = false;
    float fadeAlpha = 0.0f;
    float gasAlpha = 0.0f;
    bool additiveBlend = false;
    bool collisionLayer = false;
    // The player's body slot, so the layer follows the player through changes of form.
    KestrelEngine::RigidBody** player = nullptr;

private:
    const KestrelEngine::Transform* PlayerTransform() const;
    // Through the quad batch from geometry built once; false when the tiles cannot go that way.
    bool QueueWindow(const DrawWindow& window, bool playerIsGas);
    void BuildGeometry();
    // The window's tiles one draw each, as single meshes.
    void DrawTiles(const DrawWindow& window, bool playerIsGas);
    // A layer drawn later this frame on the same grid (or one whole cells off it), whose opaque tiles hide
    // this one's (or none).
    TileLayerGeometry::Cover CoverFrom(const KestrelEngine::Vec3& playerPosition, bool playerIsGas) const;
    // other's grid lies a whole number of cells off this one: its cell (row + rowShift, column +
    // columnShift) is this one's cell (row, column).
    bool WholeCellsApart(const ZelMap& other, int& rowShift, int& columnShift) const;
    // This layer will draw its opaque tiles unblended over the cells of its window this frame.
    bool DrawsOpaque(const KestrelEngine::Vec3& playerPosition, bool playerIsGas);
    // Whether the layer's opaque tiles hide the whole view (then the frame need not be cleared).
    bool CoversView(const DrawWindow& window) const;
    // A corner (-0.5 or 0.5 each way) of the tile quad of cell (row, column), placed as the quad is.
    KestrelEngine::Vec3 PlacedCorner(int row, int column, float cornerX, float cornerY) const;
    void ReportOnce(const std::string& word, const std::string& problem);

    std::set<std::string> reported;
    TileLayerGeometry geometry;
    bool geometryUsable = false;
};
