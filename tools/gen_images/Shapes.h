// Signed distances (in pixels, negative inside) of the shapes the art is built from, and small easing
// helpers. Used with Canvas::FillShape.
#pragma once
#include <cmath>
#include <vector>

namespace GenImages
{
struct Point
{
    float x, y;
};

inline float Clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float SmoothStep(float e0, float e1, float v)
{
    float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float EaseOut(float t)
{
    t = Clamp01(t);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

inline float CircleDistance(float px, float py, float cx, float cy, float r)
{
    return std::hypot(px - cx, py - cy) - r;
}

// Axis-aligned box with centre (cx, cy), half sizes (hx, hy) and corner radius r.
inline float RoundBoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r)
{
    float qx = std::fabs(px - cx) - hx + r;
    float qy = std::fabs(py - cy) - hy + r;
    float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
    float inside = qx > qy ? qx : qy;
    return std::hypot(ox, oy) + (inside < 0 ? inside : 0) - r;
}

// A stroke of half width w from a to b with round ends.
float SegmentDistance(float px, float py, Point a, Point b, float w);
// An open polyline stroke of half width w.
float PolylineDistance(float px, float py, const std::vector<Point>& pts, float w);
// Points along a circular arc (angles in radians, y down so positive angles turn clockwise on screen).
std::vector<Point> ArcPoints(Point centre, float radius, float from, float to, int steps);
// A closed polygon (any winding, may be concave).
float PolygonDistance(float px, float py, const std::vector<Point>& poly);
} // namespace GenImages
