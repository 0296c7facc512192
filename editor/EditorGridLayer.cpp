/*
 * Keeps one record per cell in row-major order and lends pool quads only to the cells inside the
 * columns and rows spans. CentreX and CentreY lay out cell centres, with rows running downward.
 * ShowAround turns the camera rectangle into spans, CellAt turns a point into the nearest centre,
 * and CellsAlong turns a stroke into cell units before walking it. Build, Hide and ShowAround keep
 * the spans and the held quads in step, so a cell holds a quad exactly when both spans hold it.
 */
#include "editor/EditorGridLayer.h"
#include "editor/EditorLook.h"
#include "editor/EditorQuadPool.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"
#include <algorithm>
#include <cmath>
#include <limits>

using namespace KestrelEngine;

namespace
{
// A point in cell units: cell (c, r) spans [c, c + 1) x [r, r + 1).
struct GridPoint
{
    double u = 0.0;
    double v = 0.0;
};

// Cuts the line a + t (b - a), t in [0, 1], to the box [0, w] x [0, h]; false when it misses it.
bool ClipToBox(GridPoint& a, GridPoint& b, double w, double h)
{
    const double du = b.u - a.u;
    const double dv = b.v - a.v;
    double enter = 0.0;
    double leave = 1.0;
    // Each pair is one side, u = 0, u = w, v = 0, v = h. Where p is negative the line enters
    // through that side, and where it is positive it leaves. Zero means the line runs parallel,
    // and it lies wholly outside when q is negative. For a = (-1, 0.5), b = (3, 0.5), w = 2, h =
    // 1: enter becomes 0.25 and leave 0.75, cutting the line to (0, 0.5) to (2, 0.5).
    const double p[] = {-du, du, -dv, dv};
    const double q[] = {a.u, w - a.u, a.v, h - a.v};
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0.0)
        {
            if (q[i] < 0.0)
            {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
        {
            enter = std::max(enter, t);
        }
        else
        {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave)
    {
        return false;
    }
    // a is overwritten first, so b is computed from a copy of the unclipped start.
    const GridPoint start = a;
    a = {start.u + enter * du, start.v + enter * dv};
    b = {start.u + leave * du, start.v + leave * dv};
    return true;
}

int CellIndex(double at, int count)
{
    // A point on the far edge, as a clipped end can be, floors to count and is clamped back: u =
    // 30 in a 30-wide grid gives 29.
    return std::clamp(static_cast<int>(std::floor(at)), 0, count - 1);
}

// Distance along the line (0 at a, 1 at b) to the first border of the cell index in the step's
// direction, and between two borders; never for a line that does not move along this axis.
void FirstBorder(double from, double by, int index, int step, double& next, double& every)
{
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (by == 0.0)
    {
        next = kNever;
        every = kNever;
        return;
    }
    // For from = 2.25, a line spanning 4 cells, index 2 and step 1, the border is at 3, next is
    // 0.1875 and every is 0.25. Moving backwards, by and border − from are both non-positive, so
    // next stays non-negative.
    const double border = step > 0 ? index + 1.0 : static_cast<double>(index);
    next = (border - from) / by;
    every = 1.0 / std::abs(by);
}
} // namespace

EditorGridLayer::EditorGridLayer(EditorQuadPool& pool, Style style) : pool(pool), style(std::move(style)) {}

void EditorGridLayer::Build(int columnCount, int rowCount, float cellSize)
{
    // Must run before the records are replaced, because it finds the quads through the old spans
    // and records.
    Hide();
    width = columnCount;
    height = rowCount;
    size = cellSize;
    // Cell (c, r) sits at r × width + c, the index Cell uses.
    cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), EditorCell());
    for (int r = 0; r < height; ++r)
    {
        for (int c = 0; c < width; ++c)
        {
            EditorCell& cell = cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(c)];
            cell.column = c;
            cell.row = r;
        }
    }
}

std::size_t EditorGridLayer::QuadCount() const
{
    const int across = std::max(columns.last - columns.first + 1, 0);
    const int down = std::max(rows.last - rows.first + 1, 0);
    return static_cast<std::size_t>(across) * static_cast<std::size_t>(down);
}

EditorCell* EditorGridLayer::Cell(int column, int row)
{
    return const_cast<EditorCell*>(static_cast<const EditorGridLayer*>(this)->Cell(column, row));
}

const EditorCell* EditorGridLayer::Cell(int column, int row) const
{
    if (column < 0 || column >= width || row < 0 || row >= height)
    {
        return nullptr;
    }
    return &cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(column)];
}

template <typename Inside>
EditorGridLayer::Span EditorGridLayer::VisibleSpan(int count, double guessFirst, double guessLast,
                                                   Inside inside) const
{
    // The guess comes from the arithmetic; the ends are then settled by the exact rule, so rounding can
    // neither add nor drop a cell at the edge.
    const double low =
        std::clamp(std::floor(std::min(guessFirst, guessLast)) - 1.0, 0.0, static_cast<double>(count));
    const double high = std::clamp(std::ceil(std::max(guessFirst, guessLast)) + 1.0, -1.0, count - 1.0);
    // The guesses are widened by one cell each way and clamped; low can reach count and high −1,
    // which give an empty span at once. The shrinking loops find the inside ends, and the growing
    // ones recover a cell the guess left out. This relies on the inside cells forming one unbroken
    // run, as a distance test around one point does.
    Span span{static_cast<int>(low), static_cast<int>(high)};
    while (span.first <= span.last && !inside(span.first))
    {
        ++span.first;
    }
    while (span.last >= span.first && !inside(span.last))
    {
        --span.last;
    }
    if (span.first > span.last)
    {
        return {};
    }
    while (span.first > 0 && inside(span.first - 1))
    {
        --span.first;
    }
    while (span.last < count - 1 && inside(span.last + 1))
    {
        ++span.last;
    }
    return span;
}

void EditorGridLayer::ShowAround(const Vec3& eye, float halfWidth, float halfHeight)
{
    if (cells.empty() || size <= 0.0f || !std::isfinite(eye.x) || !std::isfinite(eye.y))
    {
        Hide();
        return;
    }
    const double x0 = CentreX(0);
    const double y0 = CentreY(0);
    // Column c is centred at x0 + c × size, so x maps to (x − x0) / size, and rows run downward,
    // hence y0 − y. With width 30 and size 35, x0 is −525; an eye at x = 0 with half width 650
    // guesses −3.57 to 33.57, which is clamped to 0 to 29. Column 29's centre, 490, is within 650,
    // so all 30 columns stay.
    const Span across = VisibleSpan(width, (eye.x - halfWidth - x0) / size, (eye.x + halfWidth - x0) / size,
                                    [&](int c) { return std::fabs(CentreX(c) - eye.x) <= halfWidth; });
    const Span down = VisibleSpan(height, (y0 - eye.y - halfHeight) / size, (y0 - eye.y + halfHeight) / size,
                                  [&](int r) { return std::fabs(CentreY(r) - eye.y) <= halfHeight; });
    if (across == columns && down == rows)
    {
        return;
    }
    // Quads of cells that leave go back first, so the cells that come in reuse them.
    for (int r = rows.first; r <= rows.last; ++r)
    {
        for (int c = columns.first; c <= columns.last; ++c)
        {
            if (!across.Holds(c) || !down.Holds(r))
            {
                Detach(*Cell(c, r));
            }
        }
    }
    for (int r = down.first; r <= down.last; ++r)
    {
        for (int c = across.first; c <= across.last; ++c)
        {
            if (!columns.Holds(c) || !rows.Holds(r))
            {
                Attach(*Cell(c, r));
            }
        }
    }
    // Stored only after both loops, which compare against the old spans.
    columns = across;
    rows = down;
}

void EditorGridLayer::Hide()
{
    for (int r = rows.first; r <= rows.last; ++r)
    {
        for (int c = columns.first; c <= columns.last; ++c)
        {
            Detach(*Cell(c, r));
        }
    }
    columns = {};
    rows = {};
}

void EditorGridLayer::Forget()
{
    for (EditorCell& cell : cells)
    {
        // Keep rather than Give, and the spans are reset without Detach, so no quad is touched on
        // its way out.
        if (cell.object != nullptr)
        {
            pool.Keep(cell.object, style.withBox);
        }
    }
    cells.clear();
    width = 0;
    height = 0;
    columns = {};
    rows = {};
}

void EditorGridLayer::Attach(EditorCell& cell)
{
    cell.object = pool.Take(style.withBox);
    EditorLook::PlaceQuad(*cell.object, CentreX(cell.column), CentreY(cell.row), size, size,
                          style.depthOffset);
    style.look(cell);
}

void EditorGridLayer::Detach(EditorCell& cell)
{
    if (cell.object != nullptr)
    {
        pool.Give(cell.object, style.withBox);
        cell.object = nullptr;
    }
}

bool EditorGridLayer::Contains(const EditorCell& cell, const Vec3& point) const
{
    // The edges a box of the cell's size would have, tested strictly.
    const float x = CentreX(cell.column);
    const float y = CentreY(cell.row);
    // Strict on every side, so a point exactly on a border between two cells lies in neither, and
    // CellAt returns null for it.
    return x - size / 2.0f < point.x && point.x < x + size / 2.0f && y - size / 2.0f < point.y &&
           point.y < y + size / 2.0f;
}

EditorCell* EditorGridLayer::CellAt(const Vec3& point)
{
    if (cells.empty() || size <= 0.0f || !std::isfinite(point.x) || !std::isfinite(point.y))
    {
        return nullptr;
    }
    // The nearest centre and its neighbours: the exact test settles a point near a shared edge.
    const double column = std::round((point.x - CentreX(0)) / size);
    const double row = std::round((CentreY(0) - point.y) / size);
    // The nearest centre may lie one step outside the grid while a neighbour still contains the
    // point; beyond that none can, and the check keeps the int casts in range. With x0 = −525 and
    // size 35, x = −500 gives 0.714, which rounds to 1. Column 0 ends at −507.5 and column 1 spans
    // −507.5 to −472.5, so column 1 is found.
    if (column < -1.0 || column > width || row < -1.0 || row > height)
    {
        return nullptr;
    }
    for (int r = static_cast<int>(row) - 1; r <= static_cast<int>(row) + 1; ++r)
    {
        for (int c = static_cast<int>(column) - 1; c <= static_cast<int>(column) + 1; ++c)
        {
            EditorCell* cell = Cell(c, r);
            if (cell != nullptr && Contains(*cell, point))
            {
                return cell;
            }
        }
    }
    return nullptr;
}

std::vector<EditorCell*> EditorGridLayer::CellsAlong(const Vec3& from, const Vec3& to)
{
    std::vector<EditorCell*> crossed;
    if (cells.empty() || size <= 0.0f || !std::isfinite(from.x) || !std::isfinite(from.y) ||
        !std::isfinite(to.x) || !std::isfinite(to.y))
    {
        return crossed;
    }
    const auto toGrid = [this](const Vec3& point) {
        // The +0.5 moves each centre from a whole number to the middle of its unit, so cell c
        // spans [c, c + 1).
        return GridPoint{(point.x - CentreX(0)) / size + 0.5, (CentreY(0) - point.y) / size + 0.5};
    };
    GridPoint a = toGrid(from);
    GridPoint b = toGrid(to);
    if (!ClipToBox(a, b, width, height))
    {
        return crossed;
    }
    // One cell border at a time, whichever the line meets first; each step moves one cell towards the
    // last, so the walk ends there after exactly that many steps.
    int column = CellIndex(a.u, width);
    int row = CellIndex(a.v, height);
    const int lastColumn = CellIndex(b.u, width);
    const int lastRow = CellIndex(b.v, height);
    const int stepColumn = lastColumn >= column ? 1 : -1;
    const int stepRow = lastRow >= row ? 1 : -1;
    double nextU = 0.0;
    double everyU = 0.0;
    double nextV = 0.0;
    double everyV = 0.0;
    FirstBorder(a.u, b.u - a.u, column, stepColumn, nextU, everyU);
    FirstBorder(a.v, b.v - a.v, row, stepRow, nextV, everyV);
    crossed.push_back(Cell(column, row));
    while (column != lastColumn || row != lastRow)
    {
        // Once the row is final only columns remain, and the reverse. A tie goes to the row, so a
        // line through a corner passes one side cell and the path never jumps diagonally. For a =
        // (0.5, 0.5), b = (2.5, 1.5): 0.25 against 0.5 gives (1,0), then 0.75 against 0.5 gives
        // (1,1), then (2,1).
        const bool across = row == lastRow || (column != lastColumn && nextU < nextV);
        if (across)
        {
            column += stepColumn;
            nextU += everyU;
        }
        else
        {
            row += stepRow;
            nextV += everyV;
        }
        crossed.push_back(Cell(column, row));
    }
    return crossed;
}
