#pragma once
#include "engine/graphics/QuadBatch.h"
#include <GL/glew.h>
#include <vector>

// The least a renderer of batched quads must do, in bare GL: the corners in one streamed buffer, then
// per run its program (camera matrices when the program or camera changes), texture, blending and one
// draw. The yardstick the engine's batched frame is held against.
class BareQuadLoop
{
public:
    BareQuadLoop();
    ~BareQuadLoop();
    BareQuadLoop(const BareQuadLoop&) = delete;
    BareQuadLoop& operator=(const BareQuadLoop&) = delete;

    void Draw(const std::vector<KestrelEngine::MeshVertex>& corners,
              const std::vector<KestrelEngine::QuadBatch::Run>& runs);

private:
    void EnsureIndices(size_t quads);

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    size_t indexedQuads = 0;
};
