#pragma once
#include "engine/math/Vec3.h"
#include <string>

namespace KestrelEngine
{
class GameObject;
class Mesh;
} // namespace KestrelEngine
struct EditorCell;

// How the editor's quads look: their colours, placement and shared textures.
class EditorLook
{
public:
    static inline const KestrelEngine::Vec3 kWhite{1.0f, 1.0f, 1.0f};
    static inline const KestrelEngine::Vec3 kHovered{0.0f, 0.0f, 1.0f};
    static inline const KestrelEngine::Vec3 kOutline{0.0f, 0.5f, 0.0f};
    static inline const KestrelEngine::Vec3 kSelected{1.0f, 0.0f, 0.0f};
    // Cells whose tileset is not in the list keep their code and show this colour.
    static inline const KestrelEngine::Vec3 kUnknownTileset{1.0f, 0.0f, 1.0f};

    // Centre (x, y), size and depth offset; a quad with a box gets the same bounds.
    static void PlaceQuad(KestrelEngine::GameObject& quad, float x, float y, float width, float height,
                          float depthOffset);
    // Every cell quad points at the engine's one record of its image: thousands of quads add no records.
    static void SetTextureOnce(KestrelEngine::Mesh& mesh, const std::string& path);
    // The whole white square image in one colour: outline and palette squares.
    static void ShowSquare(EditorCell& cell, const KestrelEngine::Vec3& colour);
    // The square filled with see-through colour: the chosen palette cell. A 1 px outline shows only
    // two of its sides at the palette's cell size, the other two lie under the neighbours' outlines.
    static void ShowFilled(EditorCell& cell, const KestrelEngine::Vec3& colour);
};
