/*
 * Sets up the editor's quads. PlaceQuad gives a quad its centre, size and depth and keeps any
 * bounding box the same size, and the two Show functions tint a shared white image.
 */
#include "editor/EditorLook.h"
#include "editor/EditorCell.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoundingBox.h"

using namespace KestrelEngine;

void EditorLook::PlaceQuad(GameObject& quad, float x, float y, float width, float height, float depthOffset)
{
    quad.SetPosition(x, y, 0.0f);
    quad.SetScale(width, height, 1.0f);
    quad.depthOffset = depthOffset;
    quad.RefreshTransform();
    if (BoundingBox* box = quad.GetComponent<BoundingBox>())
    {
        box->SetBounds(Vec3(x, y, 0.0f), width, height);
    }
}

void EditorLook::SetTextureOnce(Mesh& mesh, const std::string& path)
{
    mesh.UseSharedTexture(GraphicsEngine::GetInstance()->SharedTexture(path, kGlLinear));
}

void EditorLook::ShowSquare(EditorCell& cell, const Vec3& colour)
{
    Mesh* mesh = cell.object->GetComponent<Mesh>();
    SetTextureOnce(*mesh, EnginePath(EngineKey::TextureFolder) + "BoundingBoxWhite.png");
    // The whole image is one sheet cell, so the full square shows. cell.object must hold a quad,
    // since it is used without a check.
    mesh->SetSheetCell(1, 1, 0, 0);
    mesh->SetColor(colour, 1.0f);
}

void EditorLook::ShowFilled(EditorCell& cell, const Vec3& colour)
{
    constexpr float kFillAlpha = 0.45f;
    Mesh* mesh = cell.object->GetComponent<Mesh>();
    SetTextureOnce(*mesh, EnginePath(EngineKey::TextureFolder) + "White.png");
    mesh->SetSheetCell(1, 1, 0, 0);
    mesh->SetColor(colour, kFillAlpha);
}
