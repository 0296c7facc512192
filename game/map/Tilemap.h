#pragma once
#include "engine/core/IObject.h"
#include <string>

namespace KestrelEngine
{
class Mesh;
}

// One tileset picture: a sheet of columns x rows equal cells. Owned by the factory.
class Tilemap : public KestrelEngine::IObject
{
public:
    // Holds the sheet's texture, which the tiles share.
    KestrelEngine::Mesh* sheet = nullptr;
    int columns = 0;
    int rows = 0;
    // Full path of the sheet's image, as the tiles ask the texture cache for it.
    std::string texturePath;
};
