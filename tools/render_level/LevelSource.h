#pragma once
#include <map>
#include <string>
#include <vector>

namespace RenderLevel
{
// One tile-layer record of a "MapData_" file (the fields a picture needs).
struct LayerRecord
{
    std::string name;
    bool collision = false;
    float depthOffset = 0.0f;
    float cellWidth = 64.0f;
    float cellHeight = 64.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float z = 0.0f;
    float colour[3] = {1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;
};

// One object record of a "LevelData_" file with what its archetype file says about its look.
struct ObjectRecord
{
    std::string archetype;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // From the archetype: the object's own texture ("null" for none) and, when it has a
    // "SpriteAnimator" line, its frames and variants (the picture shows the first cell).
    std::string texture = "null";
    int frames = 1;
    int variants = 1;
};

struct Tileset
{
    std::string file;
    int columns = 0;
    int rows = 0;
};

// A level's data read from a Resources folder the way the game finds it: Data/Game/ and Objects/.
class LevelSource
{
public:
    LevelSource(const std::string& resources, int level);

    // Empty when both level files were read; otherwise what went wrong.
    const std::string& Error() const { return error; }
    const std::vector<LayerRecord>& Layers() const { return layers; }
    const std::vector<ObjectRecord>& Objects() const { return objects; }
    const std::map<int, Tileset>& Tilesets() const { return tilesets; }
    std::string DataFolder() const { return resources + "/Data/Game/"; }
    std::string TextureFolder() const { return resources + "/Textures/Game/"; }

private:
    void ReadLayers(const std::string& path);
    void ReadObjects(const std::string& path);
    void ReadTilesets(const std::string& path);
    void ReadArchetype(ObjectRecord& object) const;

    std::string resources;
    std::string error;
    std::vector<LayerRecord> layers;
    std::vector<ObjectRecord> objects;
    std::map<int, Tileset> tilesets;
};
} // namespace RenderLevel
