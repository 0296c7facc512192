#pragma once
#include "engine/core/Component.h"
#include "engine/graphics/MeshVertex.h"
#include "engine/graphics/ShaderGLSL.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include <cstdint>
#include <string>
#include <vector>

namespace KestrelEngine
{
class GraphicsEngine;

// GL enum values the Mesh stores, without pulling the GL headers into every user.
inline constexpr uint32_t kGlNearest = 0x2600;
inline constexpr uint32_t kGlLinear = 0x2601;
inline constexpr uint32_t kGlSrcAlpha = 0x0302;
inline constexpr uint32_t kGlOneMinusSrcAlpha = 0x0303;
inline constexpr uint32_t kGlFuncAdd = 0x8006;

// The textured, coloured quad of a game object with its own program and buffers. Vertex data lives
// in memory; without a GL context nothing is uploaded or drawn. A plain quad of a program with a tint
// input is handed to the graphics engine's batch (its corners moved by the model matrix, its tint the
// first vertex's colour); anything else, or every quad with batching off, goes to GL lazily and draws
// with one call of its own, leaving its state bound for the next Mesh (see GraphicsEngine draw state).
class Mesh : public Component
{
public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() override;

    void Init() override;
    void Draw() override;

    // Once per Mesh: false when already loaded or when the program could not be had.
    bool LoadShaders(std::string vertexPath, std::string fragmentPath);
    // The program other loaded, as LoadShaders with other's files would give it, without looking the pair
    // up again. False (and nothing taken) when this Mesh has its shaders already or other has none.
    bool TakeShadersOf(const Mesh& other);
    // Full image path; the filter is GL_NEAREST or GL_LINEAR. Decoded and uploaded once per path per
    // run: a path seen before keeps the filter it was first created with.
    void SetTexture(std::string path, uint32_t filter);
    // Draws with an engine-owned record shared by many meshes (GraphicsEngine::SharedTexture), which
    // this Mesh never frees or refills: a later SetTexture gives the Mesh a record of its own again.
    void UseSharedTexture(Texture* shared);
    void SetColor(const Vec3& colour, float alphaValue);
    void SetAlpha(float alphaValue);
    // The unit quad, centred on the origin; nothing when it exists already.
    void BuildQuad();
    // Shows one cell of a sheet of columns x rows equal cells; row 0 is the bottom row.
    void SetSheetCell(int columns, int rows, int column, int row);
    // Texture coordinates of the quad's corners (u left to right, v bottom to top); the caller clears
    // uploaded when the change must reach GL.
    void SetTextureRect(float left, float right, float bottom, float top);

    bool shadersReady = false;
    // The shaders were loaded under a GL context: the Mesh can be drawn. Its own vertex array and
    // buffers are made on its first draw alone (a batched quad, e.g. every tile, never needs them).
    bool drawable = false;
    bool textureOwnedByEngine = false;
    float alpha = 1.0f;
    ShaderGLSL shader;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    uint32_t blendSource = kGlSrcAlpha;
    uint32_t blendDestination = kGlOneMinusSrcAlpha;
    uint32_t blendEquation = kGlFuncAdd;
    bool uploaded = false;
    Mat4 modelMatrix = Mat4::Identity();
    std::vector<MeshVertex> vertices;
    Texture* texture = nullptr;
    std::vector<uint32_t> indices;
    int vertexCount = 0;
    int triangleCount = 0;
    // The filter asked for by the last SetTexture.
    uint32_t textureFilter = kGlNearest;
    // texture points at a shared engine record (UseSharedTexture).
    bool usesSharedTexture = false;
    // A window-wide dark veil over a still scene (the tablet's backdrop): while the world is held,
    // whatever is drawn before it in the frame is held in the picture with the world.
    bool veil = false;

private:
    void MakeArrays();
    void Upload();
    // The four corners and six indices BuildQuad makes: such a quad can go through the batch.
    bool IsPlainQuad() const;
    // Its own vertex array, matrix and colour, in one draw call.
    void DrawAlone(GraphicsEngine& graphics);
};
} // namespace KestrelEngine
