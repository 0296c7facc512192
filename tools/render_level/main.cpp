// render_level: one level's tile layers, spawn points and objects drawn into one PNG, so a designer sees
// the level without playing it. Reads the data the way the game does (CSV layers cut by the engine's
// own cutter, tilesets from MapTilesetData.txt, archetypes from Objects/).
//
//   render_level <Resources folder> <level> <out.png> [depth] [pixels per world unit]
//
// depth (default 0) picks the layers and objects at that z; the scale defaults to 0.5 (a 64-unit cell
// is 32 pixels, the tilesets' own size). Objects with a texture of their own show its first cell;
// the others (doors, switches, triggers, enemies) show as coloured boxes; named points as crosses.
// Every object is labelled with its archetype name at its top-left corner.
#include "engine/physics/CsvTileGrid.h"
#include "tools/render_level/LevelPicture.h"
#include "tools/render_level/LevelSource.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace RenderLevel;

namespace
{
constexpr float kSameDepth = 1e-5f;

struct TileCode
{
    int tileset = 0;
    int column = 0;
    int row = 0;
};

bool ParseCode(const std::string& text, TileCode& code)
{
    char tail = 0;
    return std::sscanf(text.c_str(), "%d_%d_%d%c", &code.tileset, &code.column, &code.row, &tail) == 3;
}

// A colour per archetype name, so the same kind of object looks the same everywhere.
void NameColour(const std::string& name, uint8_t rgb[3])
{
    unsigned hash = 2166136261u;
    for (char c : name)
    {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    for (int k = 0; k < 3; ++k)
    {
        rgb[k] = static_cast<uint8_t>(96 + (hash >> (8 * k)) % 160);
    }
}

class Renderer
{
public:
    Renderer(const LevelSource& source, float depth, float scale) : source(source), depth(depth), scale(scale)
    {
    }

    int Run(const std::string& out)
    {
        std::vector<std::pair<LayerRecord, KestrelEngine::CsvTileGrid>> layers;
        for (const LayerRecord& layer : source.Layers())
        {
            KestrelEngine::CsvTileGrid grid;
            if (std::fabs(layer.z - depth) <= kSameDepth &&
                KestrelEngine::CsvTileGrid::Read(source.DataFolder() + layer.name + ".csv", grid))
            {
                layers.emplace_back(layer, grid);
            }
        }
        if (layers.empty())
        {
            std::fprintf(stderr, "render_level: no layer at depth %g\n", depth);
            return 1;
        }
        std::stable_sort(layers.begin(), layers.end(),
                         [](const auto& a, const auto& b)
                         { return a.first.depthOffset < b.first.depthOffset; });
        LevelPicture picture = Frame(layers);
        for (const auto& [layer, grid] : layers)
        {
            DrawLayer(picture, layer, grid);
        }
        DrawObjects(picture);
        if (!picture.Save(out))
        {
            std::fprintf(stderr, "render_level: cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }

private:
    // The picture spans every layer at the depth.
    LevelPicture Frame(const std::vector<std::pair<LayerRecord, KestrelEngine::CsvTileGrid>>& layers)
    {
        left = 1e30f;
        float right = -1e30f;
        top = -1e30f;
        float bottom = 1e30f;
        for (const auto& [layer, grid] : layers)
        {
            left = std::min(left, layer.originX - layer.cellWidth / 2);
            right = std::max(right, layer.originX + (grid.cols - 0.5f) * layer.cellWidth);
            top = std::max(top, layer.originY + layer.cellHeight / 2);
            bottom = std::min(bottom, layer.originY - (grid.rows - 0.5f) * layer.cellHeight);
        }
        const int width = std::max(1, static_cast<int>(std::ceil((right - left) * scale)));
        const int height = std::max(1, static_cast<int>(std::ceil((top - bottom) * scale)));
        return LevelPicture(width, height, left, top, scale);
    }

    void DrawLayer(LevelPicture& picture, const LayerRecord& layer, const KestrelEngine::CsvTileGrid& grid)
    {
        static const uint8_t kPointColour[3] = {255, 60, 200};
        for (int r = 0; r < grid.rows; ++r)
        {
            for (int c = 0; c < grid.cols; ++c)
            {
                const std::string& cell = grid.cells[r][c];
                const float x = layer.originX + c * layer.cellWidth;
                const float y = layer.originY - r * layer.cellHeight;
                TileCode code;
                if (!cell.empty() && cell[0] == 'p')
                {
                    picture.DrawMarker(x, y, kPointColour);
                }
                else if (ParseCode(cell, code))
                {
                    DrawTile(picture, layer, code, x, y);
                }
            }
        }
    }

    void DrawTile(LevelPicture& picture, const LayerRecord& layer, const TileCode& code, float x, float y)
    {
        const auto tileset = source.Tilesets().find(code.tileset);
        if (tileset == source.Tilesets().end() || tileset->second.columns <= 0 || tileset->second.rows <= 0)
        {
            return;
        }
        const Image& sheet = Texture(tileset->second.file);
        const int cellWidth = sheet.width / tileset->second.columns;
        const int cellHeight = sheet.height / tileset->second.rows;
        // Sheet rows count from the bottom of the image.
        const Cut cut{code.column * cellWidth, (tileset->second.rows - 1 - code.row) * cellHeight, cellWidth,
                      cellHeight};
        picture.DrawImage(sheet, cut, x, y, layer.cellWidth, layer.cellHeight, layer.colour, layer.alpha);
    }

    void DrawObjects(LevelPicture& picture)
    {
        static const float kWhite[3] = {1.0f, 1.0f, 1.0f};
        for (const ObjectRecord& object : source.Objects())
        {
            if (std::fabs(object.z - depth) > kSameDepth)
            {
                continue;
            }
            const Image& image = object.texture == "null" ? none : Texture(object.texture);
            uint8_t colour[3];
            NameColour(object.archetype, colour);
            if (image.Empty())
            {
                picture.DrawBox(object.x, object.y, object.width, object.height, colour);
            }
            else
            {
                const int frames = std::max(1, object.frames);
                const int variants = std::max(1, object.variants);
                const Cut cut{0, 0, image.width / frames, image.height / variants};
                picture.DrawImage(image, cut, object.x, object.y, object.width, object.height, kWhite, 1.0f);
            }
        }
        // Names last, so that no object covers another's.
        for (const ObjectRecord& object : source.Objects())
        {
            if (std::fabs(object.z - depth) <= kSameDepth)
            {
                uint8_t colour[3];
                NameColour(object.archetype, colour);
                picture.DrawLabel(object.x - object.width / 2, object.y + object.height / 2, object.archetype,
                                  colour);
            }
        }
    }

    const Image& Texture(const std::string& file)
    {
        auto found = textures.find(file);
        if (found == textures.end())
        {
            found = textures.emplace(file, Image::Load(source.TextureFolder() + file)).first;
        }
        return found->second;
    }

    const LevelSource& source;
    float depth;
    float scale;
    float left = 0.0f;
    float top = 0.0f;
    std::map<std::string, Image> textures;
    Image none;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr,
                     "usage: render_level <Resources folder> <level> <out.png> [depth] [pixels per unit]\n");
        return 2;
    }
    const LevelSource source(argv[1], std::atoi(argv[2]));
    if (!source.Error().empty())
    {
        std::fprintf(stderr, "render_level: %s\n", source.Error().c_str());
        return 1;
    }
    const float depth = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 0.0f;
    const float scale = argc > 5 ? static_cast<float>(std::atof(argv[5])) : 0.5f;
    if (scale <= 0.0f || scale > 4.0f)
    {
        std::fprintf(stderr, "render_level: the scale must lie in (0, 4]\n");
        return 2;
    }
    return Renderer(source, depth, scale).Run(argv[3]);
}
