/*
 * Collects a frame's quads in CPU memory, grouped into runs of equal state and camera, and draws
 * them at Flush with one buffer upload and one indexed draw per run. Add moves a quad's corners by
 * its model matrix and drops it when it lies wholly off screen; AddPlaced appends corners that are
 * already placed. Every run shares one index pattern, which grows in blocks. After Flush the drawn
 * queue is swapped aside, where KeepLastFlush can hold it so that SameAsKept can compare the next
 * frame with it. MarkVeil records how many runs came before the veil, so a flush can be split
 * there.
 */
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include <GL/glew.h>
#include <cstddef>
#include <cstring>

namespace KestrelEngine
{
namespace
{
// The byte step between vertices: 36, by the static_assert on MeshVertex.
constexpr GLsizei kStride = sizeof(MeshVertex);
// Index buffers grow by whole blocks, so a growing frame does not rebuild them every time.
constexpr size_t kIndexBlock = 4096;
} // namespace

// A new run starts when the queue is empty, after EndRun, or when the state or either camera
// matrix differs from the last run's; otherwise the quads extend the last run.
QuadBatch::Run& QuadBatch::RunFor(const QuadState& state, size_t quads)
{
    const Camera* camera = Camera::GetInstance();
    if (runs.empty() || runEnded || !(runs.back().state == state) || !(runs.back().view == camera->view) ||
        !(runs.back().projection == camera->projection))
    {
        runEnded = false;
        Run run;
        run.state = state;
        run.view = camera->view;
        run.projection = camera->projection;
        // Taken before the caller appends its corners, so both callers call RunFor first. With 12
        // vertices queued, the new run starts at quad 3.
        run.firstQuad = vertices.size() / 4;
        runs.push_back(run);
    }
    runs.back().quadCount += quads;
    return runs.back();
}

bool QuadBatch::OffScreen(const MeshVertex* placed, bool usesView)
{
    const Camera* camera = Camera::GetInstance();
    // The clip matrices are rebuilt only when the camera's matrices differ bit for bit from those
    // they were made from.
    if (!clipReady || std::memcmp(clipFromView.Data(), camera->view.Data(), sizeof(float) * 16) != 0 ||
        std::memcmp(clipFromProjection.Data(), camera->projection.Data(), sizeof(float) * 16) != 0)
    {
        // The projection is kept in GL's column order: its row r, column c is at c * 4 + r.
        Mat4 projection;
        // Transposes to row-major, the order of the view and model matrices, so the product can be
        // formed directly.
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 4; ++c)
            {
                projection[r * 4 + c] = camera->projection[c * 4 + r];
            }
        }
        clipScreen = projection;
        clipView = projection * camera->view;
        clipFromView = camera->view;
        clipFromProjection = camera->projection;
        clipReady = true;
    }
    // Programs without a view uniform draw in screen space: only the projection applies.
    const float* m = usesView ? clipView.Data() : clipScreen.Data();
    int left = 0;
    int right = 0;
    int below = 0;
    int above = 0;
    for (int i = 0; i < 4; ++i)
    {
        const MeshVertex& p = placed[i];
        // Only the x, y and w rows are needed; depth is not tested here.
        const float x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
        const float y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
        const float w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
        if (!(w > 0.0f))
        {
            return false; // near or behind the eye: left to the rasteriser's clipping
        }
        left += x < -w ? 1 : 0;
        right += x > w ? 1 : 0;
        below += y < -w ? 1 : 0;
        above += y > w ? 1 : 0;
    }
    // Culled only when all four corners lie past the same side. A wide quad with two corners left
    // and two right of the screen is kept.
    return left == 4 || right == 4 || below == 4 || above == 4;
}

// Every corner takes the tint's colour and keeps its own u and v. The translation is read from
// m[3], m[7] and m[11], and the bottom row is ignored.
void QuadBatch::Add(const QuadState& state, const Mat4& model, const MeshVertex* corners,
                    const MeshVertex& tint)
{
    MeshVertex placed[4];
    const float* m = model.Data();
    for (int i = 0; i < 4; ++i)
    {
        const MeshVertex& c = corners[i];
        MeshVertex& out = placed[i];
        out.x = m[0] * c.x + m[1] * c.y + m[2] * c.z + m[3];
        out.y = m[4] * c.x + m[5] * c.y + m[6] * c.z + m[7];
        out.z = m[8] * c.x + m[9] * c.y + m[10] * c.z + m[11];
        out.r = tint.r;
        out.g = tint.g;
        out.b = tint.b;
        out.a = tint.a;
        out.u = c.u;
        out.v = c.v;
    }
    // Culling comes before RunFor, so a dropped quad neither opens nor extends a run.
    if (OffScreen(placed, state.program->viewLocation >= 0))
    {
        return;
    }
    RunFor(state, 1);
    vertices.insert(vertices.end(), placed, placed + 4);
}

// No culling here. A negative alpha keeps each corner's alpha; otherwise only the newly appended
// vertices get it.
void QuadBatch::AddPlaced(const QuadState& state, const MeshVertex* corners, int quadCount, float alpha)
{
    if (quadCount <= 0)
    {
        return;
    }
    RunFor(state, static_cast<size_t>(quadCount));
    const size_t first = vertices.size();
    vertices.insert(vertices.end(), corners, corners + static_cast<ptrdiff_t>(quadCount) * 4);
    if (alpha >= 0.0f)
    {
        for (size_t i = first; i < vertices.size(); ++i)
        {
            vertices[i].a = alpha;
        }
    }
}

// Attribute 0 is the position, 1 the colour and 2 the texture coordinate, at MeshVertex's offsets.
// The element-buffer binding is stored in the vertex array.
void QuadBatch::MakeGl(GraphicsEngine& graphics)
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    graphics.Binds().BindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    glEnableVertexAttribArray(2);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

void QuadBatch::EnsureIndices(size_t quads)
{
    if (quads <= indexedQuads)
    {
        return;
    }
    // Rounded up to a whole block, and indices are built for all of it, not just for the quads
    // asked for.
    indexedQuads = (quads + kIndexBlock - 1) / kIndexBlock * kIndexBlock;
    std::vector<uint32_t> indices;
    indices.reserve(indexedQuads * 6);
    // The corner order of Mesh::BuildQuad: two triangles, counter-clockwise.
    for (uint32_t q = 0; q < indexedQuads; ++q)
    {
        const uint32_t base = q * 4;
        for (const uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u})
        {
            indices.push_back(base + corner);
        }
    }
    // The element buffer is part of the vertex array, which is bound.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

// The flag is kept on the program's shared cache entry, so the neutral values are sent once per
// program, not once per run; the camera goes with every run.
void QuadBatch::SendUniforms(GraphicsEngine& graphics, const Run& run)
{
    ProgramEntry* program = run.state.program;
    if (!program->batchDefaultsSent)
    {
        // The corners are placed already and carry their tint: the per-quad uniforms stay neutral.
        if (program->transformLocation >= 0)
        {
            graphics.UniformMatrix(program->transformLocation, Mat4::Identity(), true);
        }
        if (program->colorLocation >= 0)
        {
            graphics.UniformColour(program->colorLocation, 1.0f, 1.0f, 1.0f, 1.0f);
        }
        program->batchDefaultsSent = true;
    }
    graphics.SendCamera(*program, run.view, run.projection);
}

// World, world, interface gives 2; world, interface, world gives 0.
size_t QuadBatch::LeadingWorldRuns() const
{
    size_t leading = 0;
    while (leading < runs.size() && runs[leading].state.program->viewLocation >= 0)
    {
        ++leading;
    }
    for (size_t i = leading; i < runs.size(); ++i)
    {
        if (runs[i].state.program->viewLocation >= 0)
        {
            return 0;
        }
    }
    return leading;
}

// A count past the number of runs gives 0.
size_t QuadBatch::RunsUnder(size_t count) const
{
    if (count > runs.size())
    {
        return 0;
    }
    for (size_t i = count; i < runs.size(); ++i)
    {
        if (runs[i].state.program->viewLocation >= 0)
        {
            return 0;
        }
    }
    return count;
}

// An empty queue clears the last flush and does not call atSplit. atSplit runs before run index
// split, or after every run when split is at or past the count.
void QuadBatch::Flush(GraphicsEngine& graphics, size_t split, const std::function<void()>& atSplit)
{
    if (runs.empty())
    {
        flushedVertices.clear();
        flushedRuns.clear();
        return;
    }
    if (vertexArray == 0)
    {
        MakeGl(graphics);
    }
    graphics.Binds().BindVertexArray(vertexArray);
    // Needs the vertex array bound, since the element buffer belongs to it.
    EnsureIndices(vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    for (size_t i = 0; i < runs.size(); ++i)
    {
        if (i == split && atSplit)
        {
            atSplit();
        }
        const Run& run = runs[i];
        graphics.Binds().UseProgram(run.state.program->program);
        SendUniforms(graphics, run);
        graphics.Binds().BindTexture(run.state.texture);
        if (run.state.blend)
        {
            graphics.Binds().SetBlend(run.state.blendSource, run.state.blendDestination,
                                      run.state.blendEquation);
        }
        else
        {
            graphics.Binds().BlendOff();
        }
        // The offset is in bytes: a run starting at quad 10 begins at 10 × 6 × 4 = 240.
        graphics.DrawIndexed(static_cast<int>(run.quadCount * 6), run.firstQuad * 6 * sizeof(uint32_t));
    }
    if (split >= runs.size() && atSplit)
    {
        atSplit();
    }
    // The buffers swap rather than copy; the queue keeps its capacity through the spare ones.
    flushedVertices.swap(vertices);
    flushedRuns.swap(runs);
    // Discard clears the buffers that were swapped in, keeping their capacity for the next frame.
    Discard();
}

// A swap: the flushed buffers receive the older kept frame, and a second call without a Flush
// swaps it back.
void QuadBatch::KeepLastFlush()
{
    keptVertices.swap(flushedVertices);
    keptRuns.swap(flushedRuns);
    haveKept = true;
}

void QuadBatch::ForgetKept()
{
    haveKept = false;
}

// Runs compare their state, camera matrices, first quad and count; vertices compare byte for byte.
bool QuadBatch::SameAsKept() const
{
    return haveKept && runs == keptRuns && vertices.size() == keptVertices.size() &&
           std::memcmp(vertices.data(), keptVertices.data(), vertices.size() * sizeof(MeshVertex)) == 0;
}

void QuadBatch::MarkVeil()
{
    if (veilMarked)
    {
        return; // the first veil of the frame decides
    }
    veilMarked = true;
    // The number of runs before the veil; EndRun then puts the veil's quads in a new run even when
    // their state matches.
    veilRuns = runs.size();
    // The veil starts a run of its own, so a picture can be cut right under it.
    EndRun();
}

// The clip matrices and the kept frame outlive the frame change.
void QuadBatch::NewFrame()
{
    Discard();
    veilMarked = false;
    veilRuns = 0;
}

void QuadBatch::Discard()
{
    vertices.clear();
    runs.clear();
    runEnded = false;
}

void QuadBatch::FreeGl()
{
    if (vertexArray != 0)
    {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
    vertexArray = vertexBuffer = indexBuffer = 0;
    // Reset so the next Flush builds the indices again in the new buffer.
    indexedQuads = 0;
}
} // namespace KestrelEngine
