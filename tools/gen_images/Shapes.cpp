// Distance functions of segments and polygons.
#include "tools/gen_images/Shapes.h"

#include <algorithm>

namespace GenImages
{
// The projection of p onto ab, clamped to 0..1, picks the nearest point of the segment.
// Subtracting w gives a stroke with round ends. When a equals b, h is 0 and the shape is a disc of
// radius w.
float SegmentDistance(float px, float py, Point a, Point b, float w)
{
    float bax = b.x - a.x, bay = b.y - a.y;
    float pax = px - a.x, pay = py - a.y;
    float len2 = bax * bax + bay * bay;
    // For example, a = (0, 0), b = (10, 0) and p = (15, 3) give a raw h of 1.5, which clamps to 1.
    // The distance is then hypot(5, 3) ≈ 5.83 - w.
    float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(pax - bax * h, pay - bay * h) - w;
}

float PolylineDistance(float px, float py, const std::vector<Point>& pts, float w)
{
    // With fewer than two points the loop never runs, and the huge distance fills nothing.
    float d = 1e9f;
    for (size_t i = 1; i < pts.size(); ++i)
        d = std::min(d, SegmentDistance(px, py, pts[i - 1], pts[i], w));
    return d;
}

std::vector<Point> ArcPoints(Point centre, float radius, float from, float to, int steps)
{
    std::vector<Point> pts;
    for (int i = 0; i <= steps; ++i)
    {
        float a = from + (to - from) * i / steps;
        pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return pts;
}

// The distance is the smallest distance to any edge. Its sign comes from an even-odd crossing
// count, so it is negative inside.
float PolygonDistance(float px, float py, const std::vector<Point>& v)
{
    size_t n = v.size();
    if (n < 3)
        return 1e9f;
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i)
    {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = px - v[i].x, wy = py - v[i].y;
        float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // The crossing test toggles s once for each edge that crosses the horizontal line through
        // p on one side of p. An odd count leaves s at -1, meaning inside.
        bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    // Squared distances are compared throughout, so only one square root is taken.
    return s * std::sqrt(d);
}
} // namespace GenImages
