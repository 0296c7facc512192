/*
 * Builds and queries a broad-phase grid over one body list. Refresh calls Build only when the
 * list, its length or the global box edge revision changed. Build counting-sorts every placeable
 * body into uniform cells stored as prefix-summed offsets plus one flat entries array. Candidates
 * then gathers the bodies from the cells under the query body's span, plus every unplaced body,
 * removing duplicates with per-body stamps that WasCandidate reads afterwards. TouchedBy and
 * CarriersOf binary-search sorted (pointer, index) tables filled during the same build, so Refresh
 * must come before any query.
 */
#include "engine/physics/BodyGrid.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace KestrelEngine
{
namespace
{
// Cells beyond this many per body, or this many in all, make the cells coarser.
constexpr double kMinCellBudget = 4096.0;
// The budget is the larger of 4096 and 4 cells per body: 2000 bodies allow 8000 cells.
constexpr double kCellsPerBody = 4.0;

struct Edges
{
    float left, right, bottom, top;
};

// The box's edges in order, as the contact test reads them; false without a box or with edges that are
// not finite (such a box touches everything at its depth).
bool EdgesOf(const RigidBody& body, Edges& edges)
{
    const BoundingBox* box = body.box;
    if (box == nullptr)
    {
        return false;
    }
    // Taking min and max orders edges that were stored inverted.
    edges = {std::min(box->left, box->right), std::max(box->left, box->right),
             std::min(box->bottom, box->top), std::max(box->bottom, box->top)};
    return std::isfinite(edges.left) && std::isfinite(edges.right) && std::isfinite(edges.bottom) &&
           std::isfinite(edges.top);
}

int ClampCell(double cell, int count)
{
    // The clamp runs before the cast, so a span reaching outside the grid lands on the border
    // cells and the conversion stays in int range.
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(count - 1)));
}
} // namespace

void BodyGrid::Refresh(const std::vector<RigidBody*>& bodies)
{
    // Any ComputeEdges call since the last build bumps edgeRevision, so any moved box forces a
    // rebuild. The same vector address and length otherwise reuse the grid.
    if (!built || builtFor != &bodies || builtSize != bodies.size() ||
        builtRevision != BoundingBox::edgeRevision)
    {
        Build(bodies);
    }
}

bool BodyGrid::SpanOf(float left, float right, float bottom, float top, Span& span) const
{
    // Both sides go through the same monotonic mapping, so boxes sharing a point share a cell.
    const double x0 = std::floor((static_cast<double>(left) - originX) / cellSize);
    const double x1 = std::floor((static_cast<double>(right) - originX) / cellSize);
    const double y0 = std::floor((static_cast<double>(bottom) - originY) / cellSize);
    const double y1 = std::floor((static_cast<double>(top) - originY) / cellSize);
    // Spans are measured as index differences: with 128-pixel cells, a box 1100 wide from the
    // origin has x1 = floor(1100/128) = 8, so it is refused and ends up unplaced.
    if (x1 - x0 >= kMaxSpan || y1 - y0 >= kMaxSpan)
    {
        return false;
    }
    span = {ClampCell(x0, columns), ClampCell(y0, rows), ClampCell(x1, columns), ClampCell(y1, rows)};
    return true;
}

void BodyGrid::Build(const std::vector<RigidBody*>& bodies)
{
    builtFor = &bodies;
    builtSize = bodies.size();
    builtRevision = BoundingBox::edgeRevision;
    built = true;
    ++builds;
    const std::size_t n = bodies.size();
    std::vector<Edges> edges(n);
    inCells.assign(n, 0);
    // The span {0,0,-1,-1} is empty, so the cell loops skip unplaced bodies.
    spans.assign(n, Span{0, 0, -1, -1});
    unplaced.clear();
    touchers.clear();
    riders.clear();
    // Every stamp is 0 and stamp is 0, so WasCandidate answers true for all indices until the
    // first Candidates call.
    stamps.assign(n, 0);
    stamp = 0;
    // The bounds start inverted; with no placed body maxX stays below minX, and the grid stays 1 x
    // 1.
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (std::size_t i = 0; i < n; ++i)
    {
        const RigidBody* body = bodies[i];
        const auto index = static_cast<uint32_t>(i);
        // Null and ownerless bodies, and bodies without a finite box, go to unplaced and are
        // returned for every query.
        if (body == nullptr || body->owner == nullptr || !EdgesOf(*body, edges[i]))
        {
            unplaced.push_back(index);
            continue;
        }
        inCells[i] = 1;
        minX = std::min(minX, edges[i].left);
        maxX = std::max(maxX, edges[i].right);
        minY = std::min(minY, edges[i].bottom);
        maxY = std::max(maxY, edges[i].top);
        if (body->lastToucher != nullptr)
        {
            touchers.emplace_back(body->lastToucher, index);
        }
        const Transform* carrier = body->OwnerTransform();
        if (body->parentBehavior && carrier != nullptr)
        {
            for (const Transform* rider : carrier->riders)
            {
                riders.emplace_back(rider, index);
            }
        }
    }
    // Sorting by pointer and then by index lets IndicesOf use lower_bound, and it returns the
    // indices for one key in ascending order.
    std::sort(touchers.begin(), touchers.end());
    std::sort(riders.begin(), riders.end());
    originX = minX;
    originY = minY;
    cellSize = kCellSize;
    const double budget = std::max(kMinCellBudget, kCellsPerBody * static_cast<double>(n));
    double width = 1.0;
    double height = 1.0;
    if (maxX >= minX && maxY >= minY)
    {
        // The cell size doubles until the grid fits the budget. For example, for an extent of
        // 100000 x 1000 and 10 bodies (budget 4096): at 128, 782 x 8 = 6256 cells is too many; at
        // 256, 391 x 4 = 1564 fits.
        for (;;)
        {
            width = std::floor((static_cast<double>(maxX) - minX) / cellSize) + 1.0;
            height = std::floor((static_cast<double>(maxY) - minY) / cellSize) + 1.0;
            if (width * height <= budget)
            {
                break;
            }
            cellSize *= 2.0f;
        }
    }
    columns = static_cast<int>(width);
    rows = static_cast<int>(height);
    const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    // There is one extra slot, and each count is stored at c + 1, so the prefix sum turns it into
    // the start offsets.
    cellStart.assign(cellCount + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
    {
        if (inCells[i] == 0)
        {
            continue;
        }
        // A body whose span is too large becomes unplaced here, after the grid size is known.
        if (!SpanOf(edges[i].left, edges[i].right, edges[i].bottom, edges[i].top, spans[i]))
        {
            inCells[i] = 0;
            unplaced.push_back(static_cast<uint32_t>(i));
            continue;
        }
        const Span& s = spans[i];
        for (int y = s.y0; y <= s.y1; ++y)
        {
            for (int x = s.x0; x <= s.x1; ++x)
            {
                ++cellStart[static_cast<std::size_t>(y) * columns + x + 1];
            }
        }
    }
    // Unplaced indices were appended in two passes, so they are sorted again.
    std::sort(unplaced.begin(), unplaced.end());
    // After this loop cellStart[c] is the first entry of cell c and cellStart[cellCount] is the
    // total.
    for (std::size_t c = 0; c < cellCount; ++c)
    {
        cellStart[c + 1] += cellStart[c];
    }
    entries.assign(cellStart[cellCount], 0);
    // There is one write cursor per cell; filling in ascending body order keeps every cell sorted.
    std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
    {
        if (inCells[i] == 0)
        {
            continue;
        }
        const Span& s = spans[i];
        for (int y = s.y0; y <= s.y1; ++y)
        {
            for (int x = s.x0; x <= s.x1; ++x)
            {
                entries[fill[static_cast<std::size_t>(y) * columns + x]++] = static_cast<uint32_t>(i);
            }
        }
    }
}

void BodyGrid::Mark(uint32_t index, std::vector<uint32_t>& out)
{
    // A body reached through several cells is listed once per query.
    if (stamps[index] != stamp)
    {
        stamps[index] = stamp;
        out.push_back(index);
    }
}

bool BodyGrid::Candidates(const RigidBody& body, std::vector<uint32_t>& out)
{
    out.clear();
    // After 2^32 queries the stamp wraps to 0; clearing the stamps stops old marks from matching.
    if (++stamp == 0)
    {
        std::fill(stamps.begin(), stamps.end(), 0);
        stamp = 1;
    }
    Edges edges{};
    Span span{};
    if (!built || !EdgesOf(body, edges) || !SpanOf(edges.left, edges.right, edges.bottom, edges.top, span))
    {
        // Nothing was listed: every index counts as a candidate for WasCandidate.
        stamp = 0;
        // With both at 0, WasCandidate reports every index.
        std::fill(stamps.begin(), stamps.end(), 0);
        return false;
    }
    for (int y = span.y0; y <= span.y1; ++y)
    {
        for (int x = span.x0; x <= span.x1; ++x)
        {
            const std::size_t cell = static_cast<std::size_t>(y) * columns + x;
            for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k)
            {
                Mark(entries[k], out);
            }
        }
    }
    // Unplaced bodies have no cells, so every query lists them.
    for (uint32_t index : unplaced)
    {
        Mark(index, out);
    }
    // Visiting cells row by row mixes indices, so the merged list is sorted again.
    std::sort(out.begin(), out.end());
    return true;
}

bool BodyGrid::WasCandidate(std::size_t index) const
{
    // An index beyond the list the grid was built for counts as a candidate.
    return index >= stamps.size() || stamps[index] == stamp;
}

namespace
{
template <typename Key>
void IndicesOf(const std::vector<std::pair<Key, uint32_t>>& table, Key key, std::vector<uint32_t>& out)
{
    out.clear();
    // Index 0 is the smallest index, so lower_bound lands on the first pair whose key matches.
    auto first = std::lower_bound(table.begin(), table.end(), std::make_pair(key, uint32_t{0}));
    for (; first != table.end() && first->first == key; ++first)
    {
        out.push_back(first->second);
    }
}
} // namespace

void BodyGrid::TouchedBy(const RigidBody* toucher, std::vector<uint32_t>& out) const
{
    IndicesOf(touchers, toucher, out);
}

void BodyGrid::CarriersOf(const Transform* rider, std::vector<uint32_t>& out) const
{
    IndicesOf(riders, rider, out);
}
} // namespace KestrelEngine
