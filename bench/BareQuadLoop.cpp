/*
 * Draws quad corners that are already in world space with one indexed call per run. The
 * constructor records the vertex layout and the index buffer in one vertex array. Draw streams all
 * corners into one buffer on each call and grows the shared index list only when more quads
 * arrive. For each run it switches program only when the program differs, then binds the texture,
 * sets blending and draws that run's slice of indices.
 */
#include "bench/BareQuadLoop.h"
#include "engine/graphics/GraphicsEngine.h"
#include <cstddef>

using namespace KestrelEngine;

BareQuadLoop::BareQuadLoop()
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = sizeof(MeshVertex);
    // Attribute pointers capture whichever array buffer is bound at this moment, so the bind above
    // must come first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    for (GLuint i = 0; i < 3; ++i)
    {
        glEnableVertexAttribArray(i);
    }
    // An element buffer bound while the vertex array is bound is stored in that array, so Draw
    // gets it back just by binding the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
}

BareQuadLoop::~BareQuadLoop()
{
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

void BareQuadLoop::EnsureIndices(size_t quads)
{
    // Indices only grow: a smaller request reuses the existing list, whose leading entries are the
    // same.
    if (quads <= indexedQuads)
    {
        return;
    }
    std::vector<GLuint> indices;
    for (GLuint q = 0; q < quads; ++q)
    {
        // Each quad is two triangles that share corners 1 and 2; quad 2 gives 8, 9, 10, 10, 9, 11.
        for (const GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u})
        {
            indices.push_back(q * 4 + corner);
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    indexedQuads = quads;
}

void BareQuadLoop::Draw(const std::vector<MeshVertex>& corners, const std::vector<QuadBatch::Run>& runs)
{
    glBindVertexArray(vertexArray);
    EnsureIndices(corners.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(MeshVertex)),
                 corners.data(), GL_STREAM_DRAW);
    // Starts null so the first run always loads its program and uniforms.
    const ProgramEntry* program = nullptr;
    for (const QuadBatch::Run& run : runs)
    {
        if (run.state.program != program)
        {
            program = run.state.program;
            glUseProgram(program->program);
            // Identity transform and white tint, because each corner already carries its final
            // position and colour.
            const Mat4 identity = Mat4::Identity();
            glUniformMatrix4fv(program->transformLocation, 1, GL_TRUE, identity.Data());
            glUniform4f(program->colorLocation, 1.0f, 1.0f, 1.0f, 1.0f);
            glUniformMatrix4fv(program->viewLocation, 1, GL_TRUE, run.view.Data());
            glUniformMatrix4fv(program->projectionLocation, 1, GL_FALSE, run.projection.Data());
        }
        glBindTexture(GL_TEXTURE_2D, run.state.texture);
        if (run.state.blend)
        {
            glEnable(GL_BLEND);
            glBlendFunc(run.state.blendSource, run.state.blendDestination);
            glBlendEquation(run.state.blendEquation);
        }
        else
        {
            glDisable(GL_BLEND);
        }
        // The offset is in bytes: a run starting at quad 500 begins at index 3000, which is byte
        // 12000.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(GLuint)));
    }
}
