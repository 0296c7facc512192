#include "engine/graphics/Mesh.h"
#include <utility>

namespace KestrelEngine
{
Mesh::Mesh() : texture(new Texture()) {}

Mesh::~Mesh()
{
    // GL names are only ever made with a context, by the graphics layer, which also frees them.
    if (!textureOwnedByEngine)
    {
        delete texture;
    }
}

void Mesh::Init()
{
    vertices.clear();
    indices.clear();
    vertexCount = 0;
    triangleCount = 0;
    uploaded = false;
    modelMatrix = Mat4::Identity();
}

void Mesh::Draw()
{
    if (!shadersReady)
    {
        return;
    }
    // The quad draw path belongs to the graphics layer.
}

bool Mesh::LoadShaders(std::string vertexPath, std::string fragmentPath)
{
    if (shadersReady)
    {
        return false;
    }
    if (!shader.Load(std::move(vertexPath), std::move(fragmentPath)))
    {
        return false;
    }
    shadersReady = true;
    return true;
}

void Mesh::SetTexture(std::string path, uint32_t filter)
{
    // Headless, only the request is kept; decoding and upload go through the graphics engine.
    texture->name = std::move(path);
    textureFilter = filter;
}

void Mesh::SetColor(const Vec3& colour, float alphaValue)
{
    for (MeshVertex& vertex : vertices)
    {
        vertex.r = colour.x;
        vertex.g = colour.y;
        vertex.b = colour.z;
        vertex.a = alphaValue;
    }
}

void Mesh::SetAlpha(float alphaValue)
{
    for (MeshVertex& vertex : vertices)
    {
        vertex.a = alphaValue;
    }
    alpha = alphaValue;
}

void Mesh::BuildQuad()
{
    if (!indices.empty())
    {
        return;
    }
    vertexCount = 4;
    triangleCount = 2;
    vertices.assign(4, MeshVertex{});
    SetColor(Vec3(1.0f, 1.0f, 1.0f), 1.0f);
    const float corners[4][4] = {{-0.5f, -0.5f, 0.0f, 0.0f},
                                 {0.5f, -0.5f, 1.0f, 0.0f},
                                 {-0.5f, 0.5f, 0.0f, 1.0f},
                                 {0.5f, 0.5f, 1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i)
    {
        vertices[i].x = corners[i][0];
        vertices[i].y = corners[i][1];
        vertices[i].z = 0.0f;
        vertices[i].u = corners[i][2];
        vertices[i].v = corners[i][3];
    }
    indices = {0, 1, 2, 2, 1, 3};
    uploaded = false;
}

void Mesh::SetSheetCell(int columns, int rows, int column, int row)
{
    if (vertices.size() < 4)
    {
        return;
    }
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    if (columns > 0 && rows > 0)
    {
        cellWidth = 1.0f / static_cast<float>(columns);
        cellHeight = 1.0f / static_cast<float>(rows);
    }
    const float left = static_cast<float>(column) * cellWidth;
    const float right = static_cast<float>(column + 1) * cellWidth;
    const float bottom = static_cast<float>(row) * cellHeight;
    const float top = static_cast<float>(row + 1) * cellHeight;
    vertices[0].u = left;
    vertices[0].v = bottom;
    vertices[1].u = right;
    vertices[1].v = bottom;
    vertices[2].u = left;
    vertices[2].v = top;
    vertices[3].u = right;
    vertices[3].v = top;
    uploaded = false;
}
} // namespace KestrelEngine
