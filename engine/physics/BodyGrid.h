#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KestrelEngine
{
class RigidBody;
class Transform;

// A uniform grid over the boxes of one body list, so one body finds the few bodies whose boxes may touch
// its own without testing the whole list. It also indexes what a collision miss undoes: the last
// toucher of each body and the riders of each body with parent behaviour, as they were at the build.
// Boxes only move when their edges are computed again; the grid is made anew at the first use after any
// box moved or the list changed, so between two box updates it answers for the boxes as they are. A
// body becomes another's toucher or rider only through a contact, whose boxes overlap: the near bodies
// cover what happened after the build.
class BodyGrid
{
public:
    static constexpr float kCellSize = 128.0f;
    // A body spanning more cells than this in either direction is tested against every body instead.
    static constexpr int kMaxSpan = 8;

    // Builds the grid again unless it was built for this list, this length and these box edges.
    void Refresh(const std::vector<RigidBody*>& bodies);
    // Ascending indices of the bodies whose boxes may touch body's box (edges included), then those
    // the cells do not hold (no box, edges not finite, too large). False, with nothing listed, when
    // body's own box is one the cells cannot answer for: the caller tests every body.
    bool Candidates(const RigidBody& body, std::vector<uint32_t>& out);
    // After Candidates: whether index was one of them.
    bool WasCandidate(std::size_t index) const;
    // Indices of the bodies whose last toucher was toucher when the grid was built.
    void TouchedBy(const RigidBody* toucher, std::vector<uint32_t>& out) const;
    // Indices of the bodies with parent behaviour that carried rider when the grid was built.
    void CarriersOf(const Transform* rider, std::vector<uint32_t>& out) const;
    // The list length the grid was built for.
    std::size_t BuiltSize() const { return builtSize; }
    // Builds so far (a test sees that a pass with no box moved reuses the grid).
    uint64_t Builds() const { return builds; }

private:
    struct Span
    {
        int x0, y0, x1, y1;
    };
    bool SpanOf(float left, float right, float bottom, float top, Span& span) const;
    void Build(const std::vector<RigidBody*>& bodies);
    void Mark(uint32_t index, std::vector<uint32_t>& out);

    const std::vector<RigidBody*>* builtFor = nullptr;
    std::size_t builtSize = 0;
    uint64_t builtRevision = 0;
    bool built = false;
    uint64_t builds = 0;

    float cellSize = kCellSize;
    float originX = 0.0f;
    float originY = 0.0f;
    int columns = 0;
    int rows = 0;
    // Cell c holds entries[cellStart[c] .. cellStart[c + 1]), in ascending body order.
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> entries;
    std::vector<Span> spans;
    std::vector<uint8_t> inCells;
    std::vector<uint32_t> unplaced;
    std::vector<std::pair<const RigidBody*, uint32_t>> touchers;
    std::vector<std::pair<const Transform*, uint32_t>> riders;
    std::vector<uint32_t> stamps;
    uint32_t stamp = 0;
};
} // namespace KestrelEngine
