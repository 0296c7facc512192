/*
 * Keeps a textured, coloured mesh in client-side arrays and draws it either as one quad in the
 * engine's batch or by itself through its own vertex array. Draw returns early for a mesh without
 * shaders or geometry. It marks a veil, or skips a quad already in the held picture, and queues a
 * plain quad when the program is batchable. Otherwise it flushes the queue through
 * DrawingDirectly, and DrawAlone creates and uploads the GL arrays on first use, sets uniforms and
 * issues an indexed draw. The destructor deletes the Texture only while textureOwnedByEngine is
 * false.
 */
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include <GL/glew.h>
#include <algorithm>
#include <cstddef>
#include <utility>

namespace KestrelEngine
{
namespace
{
constexpr GLsizei kVertexStride = sizeof(MeshVertex);
} // namespace

Mesh::Mesh() : texture(new Texture()) {}

Mesh::~Mesh()
{
    // The program is shared through the cache and stays; the arrays are this Mesh's own.
    if (vertexArray != 0 && GraphicsEngine::GlReady())
    {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        // A later vertex array may get the same name: the tracked binding must not survive.
        GraphicsEngine::GetInstance()->ResetDrawState();
    }
    if (!textureOwnedByEngine)
    {
        delete texture;
    }
}

void Mesh::Init()
{
    // The GL arrays stay as they are; uploaded=false makes the next DrawAlone refill them.
    vertices.clear();
    indices.clear();
    vertexCount = 0;
    triangleCount = 0;
    uploaded = false;
    modelMatrix = Mat4::Identity();
}

void Mesh::MakeArrays()
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
}

void Mesh::Upload()
{
    GraphicsEngine::GetInstance()->Binds().BindVertexArray(vertexArray);
    // Only triangleCount*3 indices go up, never more than exist. With 6 indices and triangleCount
    // 5, 6 are sent; with triangleCount 1, 3 are sent.
    const size_t indexCount = std::min(indices.size(), static_cast<size_t>(triangleCount) * 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // A negative vertexCount counts as zero.
    const size_t count = std::min(vertices.size(), static_cast<size_t>(std::max(vertexCount, 0)));
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Attribute 0 reads three floats from the start of each vertex and attribute 2 reads two
    // floats at u. Nothing else is sent per vertex, so colour reaches the shader only through the
    // uniform DrawAlone sets.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    glEnableVertexAttribArray(2);
    // The element buffer stays bound, as it belongs to the vertex array's state; the attribute
    // pointers keep their buffer after this unbind.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    uploaded = true;
}

bool Mesh::IsPlainQuad() const
{
    // Only the exact winding BuildQuad writes counts as plain; the same indices in another order
    // are drawn alone.
    static constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    return vertexCount == 4 && triangleCount == 2 && vertices.size() >= 4 && indices.size() >= 6 &&
           std::equal(kQuadIndices, kQuadIndices + 6, indices.begin());
}

void Mesh::Draw()
{
    // No quad, nothing to draw (and no colour to set).
    if (!shadersReady || triangleCount <= 0 || vertices.empty() || indices.empty())
    {
        return;
    }
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    if (!drawable || !graphics->HasContext())
    {
        return;
    }
    ProgramEntry* program = shader.entry;
    if (veil)
    {
        graphics->Quads().MarkVeil();
    }
    else if (graphics->InHeldPicture(program))
    {
        return;
    }
    if (graphics->Batching() && program != nullptr && program->batchable && IsPlainQuad())
    {
        const QuadState state{program, texture->glTexture, blendSource, blendDestination, blendEquation};
        graphics->Quads().Add(state, modelMatrix, vertices.data(), vertices.front());
        return;
    }
    // Drawn on its own: whatever is queued goes first.
    graphics->DrawingDirectly();
    DrawAlone(*graphics);
}

void Mesh::DrawAlone(GraphicsEngine& graphics)
{
    if (vertexArray == 0)
    {
        // Fresh buffers hold nothing, so an upload is forced even if uploaded was left true.
        MakeArrays();
        uploaded = false;
    }
    if (!uploaded)
    {
        Upload();
    }
    graphics.Binds().UseProgram(shader.program);
    if (ProgramEntry* program = shader.entry)
    {
        if (program->transformLocation >= 0)
        {
            graphics.UniformMatrix(program->transformLocation, modelMatrix, true);
        }
        const Camera* camera = Camera::GetInstance();
        graphics.SendCamera(*program, camera->view, camera->projection);
        if (program->colorLocation >= 0)
        {
            const MeshVertex& first = vertices.front();
            // The whole mesh is drawn in the first vertex's colour.
            graphics.UniformColour(program->colorLocation, first.r, first.g, first.b, first.a);
        }
        // Cleared because the uniforms just sent are this mesh's own, so what the batch last sent
        // to the program no longer holds.
        program->batchDefaultsSent = false;
    }
    graphics.Binds().BindTexture(texture->glTexture);
    graphics.Binds().BindVertexArray(vertexArray);
    graphics.Binds().SetBlend(blendSource, blendDestination, blendEquation);
    graphics.DrawIndexed(triangleCount * 3, 0);
}

bool Mesh::LoadShaders(std::string vertexPath, std::string fragmentPath)
{
    // A second load is refused; false means either this refusal or a failed load.
    if (shadersReady)
    {
        return false;
    }
    if (!shader.Load(std::move(vertexPath), std::move(fragmentPath)))
    {
        return false;
    }
    // Fixed at load time: a mesh loaded while GL is not ready never draws.
    drawable = GraphicsEngine::GlReady();
    shadersReady = true;
    return true;
}

bool Mesh::TakeShadersOf(const Mesh& other)
{
    if (shadersReady || !other.shadersReady)
    {
        return false;
    }
    // Only the GL names and the cache entry are copied; no shader is compiled, and the destructor
    // deletes none of them.
    shader.program = other.shader.program;
    shader.vertexShader = other.shader.vertexShader;
    shader.fragmentShader = other.shader.fragmentShader;
    shader.entry = other.shader.entry;
    drawable = other.drawable;
    shadersReady = true;
    return true;
}

void Mesh::SetTexture(std::string path, uint32_t filter)
{
    if (usesSharedTexture)
    {
        // The shared record describes its own image for every Mesh using it: never refill it.
        texture = new Texture();
        usesSharedTexture = false;
    }
    // From here on, the destructor leaves texture alone.
    textureOwnedByEngine = true;
    textureFilter = filter;
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    bool reused = false;
    // A GL texture is made only for a newly loaded image, not for one reused from the engine.
    if (graphics->LoadTexture(texture, std::move(path), &reused) && !reused)
    {
        graphics->CreateGlTexture(texture, filter);
    }
}

void Mesh::UseSharedTexture(Texture* shared)
{
    // Null, or the record already in use, changes nothing, so a mesh never deletes the record it
    // is about to point at.
    if (shared == nullptr || shared == texture)
    {
        return;
    }
    if (!textureOwnedByEngine)
    {
        delete texture;
    }
    texture = shared;
    textureOwnedByEngine = true;
    usesSharedTexture = true;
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
    // Only SetAlpha records the value in alpha; SetColor writes the vertices alone.
    alpha = alphaValue;
}

void Mesh::BuildQuad()
{
    // A mesh that already has indices keeps its geometry.
    if (!indices.empty())
    {
        return;
    }
    vertexCount = 4;
    triangleCount = 2;
    vertices.assign(4, MeshVertex{});
    SetColor(Vec3(1.0f, 1.0f, 1.0f), 1.0f);
    // A unit square centred on the origin, with v 0 along the bottom edge: bottom-left,
    // bottom-right, top-left, top-right.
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
    // Two triangles share the 1-2 diagonal: bottom-left, bottom-right, top-left, then top-left,
    // bottom-right, top-right.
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
    // Zero or negative counts leave the cell size 0, which puts every texture coordinate at 0.
    if (columns > 0 && rows > 0)
    {
        cellWidth = 1.0f / static_cast<float>(columns);
        cellHeight = 1.0f / static_cast<float>(rows);
    }
    // In float: a cell index read from a file may be as large as an int goes.
    const float left = static_cast<float>(column) * cellWidth;
    // For example, 4 columns, 2 rows, column 1, row 1 give u from 0.25 to 0.5 and v from 0.5 to
    // 1.0.
    const float right = (static_cast<float>(column) + 1.0f) * cellWidth;
    const float bottom = static_cast<float>(row) * cellHeight;
    const float top = (static_cast<float>(row) + 1.0f) * cellHeight;
    SetTextureRect(left, right, bottom, top);
    // SetTextureRect leaves uploaded as it is; clearing it here makes a mesh drawn alone send the
    // new coordinates.
    uploaded = false;
}

void Mesh::SetTextureRect(float left, float right, float bottom, float top)
{
    if (vertices.size() < 4)
    {
        return;
    }
    // Corners follow BuildQuad's order: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
    vertices[0].u = left;
    vertices[0].v = bottom;
    vertices[1].u = right;
    vertices[1].v = bottom;
    vertices[2].u = left;
    vertices[2].v = top;
    vertices[3].u = right;
    vertices[3].v = top;
}
} // namespace KestrelEngine
