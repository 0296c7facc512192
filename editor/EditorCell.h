#pragma once
#include <string>

namespace KestrelEngine
{
class GameObject;
}

// One cell of the editor: a grid cell, an overlay square or a palette square.
struct EditorCell
{
    int column = 0;
    int row = 0;
    // Sheet cell of the painted tile; -1 and -1 = nothing painted.
    int tileColumn = -1;
    int tileRow = -1;
    // The quad that shows the cell; owned by the entity manager.
    KestrelEngine::GameObject* object = nullptr;
    // Tileset of the painted tile; -1 = a named point (marker holds its text).
    int tilesetId = 1;
    // "p", "p0", "p1" ...: level spawns and exits look their points up by this text.
    std::string marker;
};
