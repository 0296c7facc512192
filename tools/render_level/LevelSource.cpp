/*
 * Reads one level from a Resources folder: the tileset table, then the level's layer file and
 * object file, then each object's archetype file. Each reader stops at the first record that fails
 * to parse. Only a layer or object file that cannot be opened sets error, and the later failure
 * overwrites the earlier message. A missing tileset or archetype file leaves the empty map or the
 * object's defaults in place.
 */
#include "tools/render_level/LevelSource.h"
#include <fstream>
#include <sstream>

namespace RenderLevel
{
LevelSource::LevelSource(const std::string& resources, int level) : resources(resources)
{
    const std::string number = std::to_string(level);
    ReadTilesets(DataFolder() + "MapTilesetData.txt");
    ReadLayers(DataFolder() + "MapData_" + number + ".txt");
    ReadObjects(DataFolder() + "LevelData_" + number + ".txt");
}

void LevelSource::ReadTilesets(const std::string& path)
{
    std::ifstream in(path);
    Tileset tileset;
    int id = 0;
    while (in >> id >> tileset.file >> tileset.columns >> tileset.rows)
    {
        tilesets.emplace(id, tileset); // the first record of an id holds, as in the game
    }
}

void LevelSource::ReadLayers(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot open " + path;
        return;
    }
    LayerRecord layer;
    int collision = 0;
    int radius = 0;
    float ignored = 0.0f;
    // Nineteen fields per record: radius is read twice and kept from neither read, and the last
    // five floats are discarded.
    while (in >> layer.name >> collision >> layer.depthOffset >> layer.cellWidth >> layer.cellHeight >>
           radius >> radius >> layer.originX >> layer.originY >> layer.z >> layer.colour[0] >>
           layer.colour[1] >> layer.colour[2] >> layer.alpha >> ignored >> ignored >> ignored >> ignored >>
           ignored)
    {
        layer.collision = collision != 0;
        layers.push_back(layer);
    }
}

void LevelSource::ReadObjects(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot open " + path;
        return;
    }
    ObjectRecord object;
    float rotation = 0.0f;
    // The rotation is read only to move past it.
    while (in >> object.archetype >> object.x >> object.y >> object.z >> object.width >> object.height >>
           rotation)
    {
        ReadArchetype(object);
        objects.push_back(object);
        // ReadArchetype sets fields only for lines it finds, so the defaults are restored before
        // the next object is read.
        object = ObjectRecord{};
    }
}

void LevelSource::ReadArchetype(ObjectRecord& object) const
{
    std::ifstream in(resources + "/Objects/" + object.archetype + ".txt");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string kind;
        std::string name;
        words >> kind;
        if (kind == "GameObject")
        {
            // The second word is skipped, and the third is the texture file.
            words >> name >> object.texture;
        }
        else if (kind == "SpriteAnimator")
        {
            // A later line of the same kind overwrites an earlier one.
            words >> object.frames >> object.variants;
        }
    }
}
} // namespace RenderLevel
