#pragma once
#include "engine/graphics/MeshVertex.h"
#include "engine/math/Mat4.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace KestrelEngine
{
class GraphicsEngine;
struct ProgramEntry;

// What a run of quads shares: one draw call covers consecutive quads with equal state.
struct QuadState
{
    ProgramEntry* program = nullptr;
    uint32_t texture = 0;
    uint32_t blendSource = 0;
    uint32_t blendDestination = 0;
    uint32_t blendEquation = 0;
    // Off for quads that hide what is under them: the factors are then not used.
    bool blend = true;
    bool operator==(const QuadState& other) const = default;
};

// Quads queued in draw order, their corners already in world (or screen) space, streamed into one vertex
// buffer at Flush and drawn as one call per run of equal state. The camera's matrices are taken when a
// quad is queued and sent once per run at most.
class QuadBatch
{
public:
    // Consecutive quads drawn with one call, and the camera they were queued under.
    struct Run
    {
        QuadState state;
        Mat4 view;
        Mat4 projection;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
        bool operator==(const Run& other) const = default;
    };

    QuadBatch() = default;
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Queues the four corners of a quad moved by model (row-major, affine), all tinted with tint's colour.
    // A quad wholly off the screen is left out: it would draw nothing.
    void Add(const QuadState& state, const Mat4& model, const MeshVertex* corners, const MeshVertex& tint);
    // Queues quads whose corners are in place already (a tile layer's geometry), each with its own tint;
    // alpha, when not negative, replaces the tints' alpha.
    void AddPlaced(const QuadState& state, const MeshVertex* corners, int quadCount, float alpha);
    // Draws everything queued and forgets it. Needs a current GL context. With a split, atSplit runs
    // after the first split runs are drawn (to change the target between them and the rest).
    void Flush(GraphicsEngine& graphics, std::size_t split = 0, const std::function<void()>& atSplit = {});
    // Runs of programs that read the camera's view (the world), when they all come before the others;
    // 0 when there are none or when an interface run lies between them.
    std::size_t LeadingWorldRuns() const;
    // The first count runs, when no run of a program reading the camera's view comes after them; else 0.
    std::size_t RunsUnder(std::size_t count) const;
    std::size_t RunCount() const { return runs.size(); }
    // The next quad starts a new run, even with the state of the last one.
    void EndRun() { runEnded = true; }
    // A veil (a window-wide backdrop) is queued now: the frame's first one marks where the interface under
    // it ends, in a run of its own. The mark lasts through flushes until NewFrame.
    void MarkVeil();
    bool VeilMarked() const { return veilMarked; }
    // The runs queued before the veil, when no run of a program reading the camera's view follows; else 0.
    std::size_t RunsUnderVeil() const { return RunsUnder(veilRuns); }
    // A frame begins: nothing queued, no veil.
    void NewFrame();
    // Keeps what the last Flush drew (a whole frame), to tell whether the next frame is the same.
    void KeepLastFlush();
    void ForgetKept();
    // The queue holds exactly what the kept flush drew.
    bool SameAsKept() const;
    // Forgets the queue without drawing (a frame that is cleared before it was shown).
    void Discard();
    // Frees the GL objects; the context must be current.
    void FreeGl();
    bool Empty() const { return runs.empty(); }
    // The whole frame kept by KeepLastFlush (for replaying it elsewhere).
    const std::vector<MeshVertex>& KeptVertices() const { return keptVertices; }
    const std::vector<Run>& KeptRuns() const { return keptRuns; }
    std::size_t QueuedQuads() const { return vertices.size() / 4; }

private:
    Run& RunFor(const QuadState& state, std::size_t quads);
    // Whether placed corners land wholly beyond one side of the screen under the camera's matrices
    // (the view only for programs that read it).
    bool OffScreen(const MeshVertex* placed, bool usesView);
    void MakeGl(GraphicsEngine& graphics);
    void EnsureIndices(std::size_t quads);
    void SendUniforms(GraphicsEngine& graphics, const Run& run);

    std::vector<MeshVertex> vertices;
    std::vector<Run> runs;
    // projection x view (row-major) and projection alone, for the camera matrices they were made from.
    Mat4 clipView;
    Mat4 clipScreen;
    Mat4 clipFromView;
    Mat4 clipFromProjection;
    bool clipReady = false;
    // The last flush's queue, until it is kept or forgotten; then the kept one.
    std::vector<MeshVertex> flushedVertices;
    std::vector<Run> flushedRuns;
    std::vector<MeshVertex> keptVertices;
    std::vector<Run> keptRuns;
    bool haveKept = false;
    bool runEnded = false;
    bool veilMarked = false;
    std::size_t veilRuns = 0;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    std::size_t indexedQuads = 0;
};
} // namespace KestrelEngine
