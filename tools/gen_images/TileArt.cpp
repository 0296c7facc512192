// Tile drawing. Ground pieces are one rounded shape whose exposed sides lie on the tile border (hidden
// sides run far outside), so every edge and corner gets the same outline, rim shade and top band.
// Fills use value noise that repeats every 32 pixels, so each tile also repeats without seams.
#include "tools/gen_images/TileArt.h"
#include "tools/gen_images/Noise.h"
#include "tools/gen_images/Shapes.h"

#include <algorithm>
#include <cmath>

namespace GenImages
{
namespace
{
// Several painters also use literal coordinates, such as 16 for the centre, 31 for the last column
// and % 32. These agree with T only when it is 32.
constexpr float T = static_cast<float>(tilePixels);
constexpr float pi = 3.14159265f;
// The full-tile box handed to FillShape and PaintArea as the area to cover.
const Box whole{0, 0, T, T};

float FillNoise(float x, float y, uint32_t seed)
{
    // The two octave weights sum to 1, so the result stays within the octaves' own range. seed + 7
    // keeps the second octave from copying the first.
    return 0.65f * ValueNoise(x, y, 8, 4, seed) + 0.35f * ValueNoise(x, y, 4, 8, seed + 7);
}

// Wood for crates, signs, ladders and beams.
struct Wood
{
    Rgba dark, mid, light;
};
// Metal themes build wood from their own body ramp (dark body[0], mid body[2], light body[3]).
// Every other kind gets the same fixed wood colours whatever its theme.
Wood WoodOf(const TileTheme& th)
{
    if (th.kind == TileKind::Metal)
        return {th.body[0], th.body[2], th.body[3]};
    return {Hex(0x4A2E1C), Hex(0x8A5A34), Hex(0xC08A52)};
}

// Paints one tile into its own canvas. DrawTile constructs it, calls one drawing method (sometimes
// followed by a MapColours pass) and then moves the canvas out with Take. The methods share the
// theme, the overgrowth amount and the seed that drives every noise, hash and Rng call.
class TilePainter
{
public:
    TilePainter(const TileTheme& theme, float overgrowth, uint32_t seed)
        : th(theme), grow(overgrowth), seed(seed), c(tilePixels, tilePixels)
    {
    }

    // Leaves c moved-from, so the painter must not draw after this.
    Canvas Take() { return std::move(c); }

    // Greenery; on metal sheets the same shapes become cables.
    Rgba Plant(int i) const
    {
        // For metal, index 0 maps to outline, 1 to body[1], and any other index to accent[1]. For
        // other kinds, i indexes top directly, and callers pass only 0 to 2.
        if (th.kind == TileKind::Metal)
            return i == 0 ? th.outline : (i == 1 ? th.body[1] : th.accent[1]);
        return th.top[i];
    }

    // Metal plates get a frame: row and column 0 darkest, 1 lightest, 31 body[1]. The checks run
    // in that order, so pixel (1, 0) is body[0]. The interior picks a tone per row from Hash01(0,
    // y), so whole rows turn darker.
    Rgba BodyColour(int x, int y) const
    {
        if (th.kind == TileKind::Metal)
        {
            if (x == 0 || y == 0)
                return th.body[0];
            if (x == 1 || y == 1)
                return th.body[3];
            if (x == 31 || y == 31)
                return th.body[1];
            return Hash01(0, y, seed) > 0.8f ? th.body[1] : th.body[2];
        }
        float n = FillNoise(x + 0.5f, y + 0.5f, seed);
        if (th.kind == TileKind::Cave)
        {
            // Three sine periods per tile height, bent by the noise, give horizontal strata. Where
            // the sine exceeds 0.75 the value drops by 0.3, darkening a thin streak. Whole periods
            // keep the top and bottom rows matching when tiles stack.
            float streak = std::sin(2 * pi * 3 * y / T + n * 5);
            n = n * 0.8f + (streak > 0.75f ? -0.3f : 0.0f);
        }
        float fine = ValueNoise(x + 0.5f, y + 0.5f, 2, 16, seed + 3);
        n = n * 0.75f + fine * 0.25f;
        // The thresholds split the value into three tones. For example, 0.5 gives body[2], 0.3
        // gives body[1] and 0.7 gives body[3].
        Rgba body = n < 0.36f ? th.body[1] : (n > 0.64f ? th.body[3] : th.body[2]);
        // The noise must exceed 1 - 0.4 * grow. grow 0.5 needs more than 0.8, and grow 0 skips the
        // test. The (x + y) parity alternates top[0] and top[1] in a checkerboard.
        if (grow > 0 && ValueNoise(x + 0.5f, y + 0.5f, 8, 4, seed + 11) > 1.0f - grow * 0.4f)
            body = (x + y) % 2 ? th.top[0] : th.top[1];
        return body;
    }

    int BandDepth(int x) const
    {
        if (th.kind == TileKind::Metal)
            return 8;
        // Depth is 7 plus the truncated Hash01 * 3, and it changes only every two columns, so the
        // band's lower edge steps rather than jitters.
        int depth = 7 + static_cast<int>(Hash01(x / 2, 1, seed) * 3);
        // Overgrowth adds drips over groups of three columns. With grow 1 the hash must beat 0.6,
        // and the extra depth is 3 plus up to 8 more.
        if (grow > 0 && Hash01(x / 3, 2, seed) > 0.85f - grow * 0.25f)
            depth += 3 + static_cast<int>(Hash01(x / 3, 3, seed) * 8 * grow);
        return depth;
    }

    // y here is the row inside the band, not the tile row.
    Rgba BandColour(int x, int y, int depth) const
    {
        if (th.kind == TileKind::Metal)
        {
            if (y < 4)
                return th.top[2];
            // (x + y) / 4 alternates every 4 pixels along the diagonal, which gives the metal band
            // its diagonal stripes.
            return ((x + y) / 4) % 2 ? th.top[1] : th.top[0];
        }
        // The band's first 4 rows are top[2], its last 2 rows before depth are top[0], and top[1]
        // fills between.
        if (y < 4)
            return th.top[2];
        if (y >= depth - 2)
            return th.top[0];
        return th.top[1];
    }

    // A solid piece given by its signed distance; topY is where its top band starts (or a big negative
    // number for none).
    template <class Sdf> void Solid(Sdf sdf, float topY)
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                // Samples at pixel centres, so a side lying exactly on the border gives d = -0.5
                // in the first pixel and covers it fully.
                float d = sdf(x + 0.5f, y + 0.5f);
                // Coverage ramps over one pixel: full at d <= -0.5 and none at d >= 0.5.
                float cover = Clamp01(0.5f - d);
                if (cover <= 0)
                    continue;
                Rgba col = BodyColour(x, y);
                int inBand = y - static_cast<int>(topY);
                // topY values of -50 or below mean there is no band. Ground and Pillar pass -100
                // for that.
                if (topY > -50 && inBand >= 0)
                {
                    int depth = BandDepth(x);
                    // Rows inside the band take band colours. The single row at inBand == depth
                    // becomes body[0], a dark line under the band.
                    if (inBand < depth)
                        col = BandColour(x, inBand, depth);
                    else if (inBand == depth)
                        col = th.body[0];
                }
                // Applied after the band, so the 2-pixel outline and the rim shade from 2 to 4
                // pixels inside cover the band's ends too. Hidden sides lie 20 pixels away, which
                // is past 4, so no outline appears along them.
                if (d > -2)
                    col = th.outline;
                else if (d > -4)
                    col = Mix(col, th.body[0], 0.7f);
                c.Blend(x, y, col, cover);
            }
    }

    void Ground(bool top, bool bottom, bool left, bool right)
    {
        // Each exposed side sits on the tile border and each hidden side 20 pixels outside it. The
        // corner radius 6 therefore rounds only corners where two exposed sides meet inside the
        // tile. For example, GroundTop spans x from -20 to T + 20 and y from 0 to T + 20.
        float x0 = left ? 0 : -20, x1 = right ? T : T + 20, y0 = top ? 0 : -20, y1 = bottom ? T : T + 20;
        Solid(
            [&](float x, float y)
            { return RoundBoxDistance(x, y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 6); },
            top ? 0.0f : -100.0f);
        // Only the all-hidden centre piece of a Shore theme gets pebbles, and InnerCorner reaches
        // here too.
        if (!top && !bottom && !left && !right && th.kind == TileKind::Shore)
            Pebbles();
    }

    void Pebbles()
    {
        // A fixed seed-derived Rng makes the pebble layout repeat for equal seeds.
        Rng rng(seed * 31 + 5);
        for (int i = 0; i < 3; ++i)
        {
            float px = rng.Range(6, 26), py = rng.Range(6, 26), r = rng.Range(1.2f, 2.4f);
            // The dark circle, shifted 0.8 pixels down, goes first. The light circle over it
            // leaves only a dark crescent underneath.
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, px, py + 0.8f, r); }, th.body[0]);
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, px, py, r); }, th.body[3]);
        }
    }

    // Draws a centre piece, then circles centred on one tile corner, so only a quarter of each
    // shows. Upper corners get three nested band colours (radii 10, 8 and 5.5), lower ones a dark
    // rim. Every case ends with a 3.5-pixel outline quarter.
    void InnerCorner(bool topSide, bool leftSide)
    {
        Ground(false, false, false, false);
        float cx = leftSide ? 0 : T, cy = topSide ? 0 : T;
        if (topSide)
        {
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, cx, cy, 10); }, th.top[0]);
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, cx, cy, 8); }, th.top[1]);
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, cx, cy, 5.5f); }, th.top[2]);
        }
        else
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, cx, cy, 6.5f); }, th.body[0]);
        c.FillShape(
            whole, [&](float x, float y) { return CircleDistance(x, y, cx, cy, 3.5f); }, th.outline);
    }

    void Platform(bool leftEnd, bool rightEnd)
    {
        // Finished ends are inset one pixel from the border, and continuing ends run 20 pixels
        // past it.
        float x0 = leftEnd ? 1 : -20, x1 = rightEnd ? T - 1 : T + 20;
        // Centre 8 and half-height 7 put the slab on rows 1 to 15, and topY 1 starts the band on
        // its first row. The shadow's alpha is 0.35 at y 15 and falls to 0 at y 19.
        Solid([&](float x, float y) { return RoundBoxDistance(x, y, (x0 + x1) / 2, 8, (x1 - x0) / 2, 7, 5); },
              1.0f);
        // A soft shadow under the slab reads as depth against the background.
        c.PaintArea({std::max(0.0f, x0 + 3), 15, std::min(T, x1 - 3), 19},
                    [&](float, float y) { return WithAlpha(th.outline, 0.35f * (19 - y) / 4); });
    }

    void Pillar(bool topEnd, bool bottomEnd)
    {
        float y0 = topEnd ? 0 : -20, y1 = bottomEnd ? T : T + 20;
        Solid(
            [&](float x, float y)
            {
                // The shaft is 20 pixels wide (half-width 10) around x 16.
                float d = RoundBoxDistance(x, y, 16, (y0 + y1) / 2, 10, (y1 - y0) / 2, 4);
                // min is the union of the two shapes, so the bottom piece adds a 28-pixel-wide
                // foot on its lowest 8 rows.
                if (bottomEnd)
                    d = std::min(d, RoundBoxDistance(x, y, 16, T - 4, 14, 4, 3));
                return d;
            },
            topEnd ? 0.0f : -100.0f);
    }

    // Bricks (or steel panels on metal sheets), darkened by shade.
    void Bricks(float shade)
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                Rgba col;
                if (th.kind == TileKind::Metal)
                {
                    int px = x % 16, py = y % 16;
                    col = (px == 0 || py == 0) ? th.wall[0] : (px == 1 || py == 1) ? th.wall[3] : th.wall[2];
                    if ((px == 4 || px == 12) && (py == 4 || py == 12))
                        col = th.wall[3];
                }
                else
                {
                    int row = y / 8;
                    // Courses are 8 rows tall, and every odd course shifts by 8, half a 16-pixel
                    // brick. Wrapping at 32 makes brick index 0 or 1, so the per-brick hash and
                    // the layout repeat every 32 pixels.
                    int bx = (x + (row % 2) * 8) % 32;
                    int brick = bx / 16;
                    int lx = bx % 16, ly = y % 8;
                    // Column 0 of each brick is the vertical joint and row 7 of each course the
                    // horizontal joint.
                    if (lx == 0 || ly == 7)
                        col = th.wall[0];
                    else
                    {
                        float h = Hash01(brick, row, seed + 21);
                        // The hash picks a tone per brick: above 0.66 wall[2], above 0.2 wall[1],
                        // otherwise wall[3]. Row 0 is then lightened and row 6 darkened to bevel
                        // the brick.
                        col = h > 0.66f ? th.wall[2] : (h > 0.2f ? th.wall[1] : th.wall[3]);
                        if (ly == 0)
                            col = Mix(col, th.wall[3], 0.5f);
                        if (ly == 6)
                            col = Mix(col, th.wall[0], 0.5f);
                        // Overgrowth replaces only brick faces, never mortar, using the same
                        // threshold rule as BodyColour.
                        if (grow > 0 && ValueNoise(x + 0.5f, y + 0.5f, 8, 4, seed + 13) > 1.0f - grow * 0.4f)
                            col = th.top[(x + y) % 2];
                    }
                }
                // Every pixel, mortar included, goes through Scaled with shade. WallBricks passes
                // 1 and BackBricks 0.6.
                c.Set(x, y, Scaled(col, shade));
            }
    }

    void Stones()
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                int lx = x % 16, ly = y % 16;
                // One hash per 16-pixel block gives each stone a single base tone. Noise above
                // 0.62 then adds darker blotches.
                float h = Hash01(x / 16, y / 16, seed + 3);
                Rgba col = h > 0.5f ? th.wall[2] : th.wall[1];
                if (FillNoise(x + 0.5f, y + 0.5f, seed) > 0.62f)
                    col = Mix(col, th.wall[0], 0.35f);
                // Column and row 0 are dark and 1 light, and 15 is darkened, which bevels each
                // block. The earlier checks win at pixels where they overlap.
                if (lx == 0 || ly == 0)
                    col = th.wall[0];
                else if (lx == 1 || ly == 1)
                    col = th.wall[3];
                else if (lx == 15 || ly == 15)
                    col = Mix(col, th.wall[0], 0.6f);
                c.Set(x, y, col);
            }
    }

    void Window()
    {
        Bricks(1.0f);
        // The circles are stacked from largest to smallest. The 10.5 outline minus the 9.5 frame
        // leaves a 1-pixel outline ring, and the glass has radius 7. The two translucent strokes
        // then add diagonal glints.
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 16, 16, 10.5f); }, th.outline);
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 16, 16, 9.5f); }, th.wall[3]);
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 16, 16, 7); }, th.water[1]);
        c.FillShape(
            whole,
            [](float x, float y) {
                return SegmentDistance(x, y, {12, 19}, {19, 12}, 1.2f);
            },
            WithAlpha(th.accent[2], 0.7f));
        c.FillShape(
            whole,
            [](float x, float y) {
                return SegmentDistance(x, y, {12, 14}, {14, 12}, 0.8f);
            },
            WithAlpha(th.accent[2], 0.5f));
    }

    void Crack()
    {
        Bricks(1.0f);
        Rng rng(seed + 77);
        // The crack starts at a random x between 10 and 22 on the top row. Five more points drop
        // 6.4 pixels each (to y 32), each wandering up to 5 pixels sideways.
        std::vector<Point> pts{{rng.Range(10, 22), 0}};
        for (int i = 1; i <= 5; ++i)
            pts.push_back({pts.back().x + rng.Range(-5, 5), i * 6.4f});
        c.FillShape(
            whole, [&](float x, float y) { return PolylineDistance(x, y, pts, 0.7f); }, th.outline);
        // The branch leaves from the third point, 7 pixels right and 5 down.
        std::vector<Point> branch{pts[2], {pts[2].x + 7, pts[2].y + 5}};
        c.FillShape(
            whole, [&](float x, float y) { return PolylineDistance(x, y, branch, 0.5f); }, th.outline);
    }

    void Plain()
    {
        // Noise above 0.55 gives wall[1]. Elsewhere the pixel gets a Mix of wall[0] and wall[1] at
        // 0.5.
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
                c.Set(x, y,
                      FillNoise(x + 0.5f, y + 0.5f, seed) > 0.55f ? th.wall[1]
                                                                  : Mix(th.wall[0], th.wall[1], 0.5f));
    }

    // A pipe section; across is the coordinate across the pipe (0 at its axis).
    Rgba PipeShade(float across) const
    {
        // Expects across in -5.5..5.5. Beyond 4.5 is the 1-pixel outline, below -2.5 the
        // highlight, up to 0.5 the mid tone, and the rest the shaded side, so light comes from the
        // low-coordinate side.
        float a = std::fabs(across);
        if (a > 4.5f)
            return th.outline;
        if (across < -2.5f)
            return th.wall[3];
        if (across < 0.5f)
            return th.wall[2];
        return th.wall[1];
    }

    void Pipe(bool horizontal)
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                float across = (horizontal ? y : x) + 0.5f - 16;
                int along = horizontal ? x : y;
                // Rows or columns 13 to 18 form a flange 7 pixels in half-width instead of 5.5.
                // Scaling across by 5.5 / half lets PipeShade draw the same bands on both widths.
                // For example, along 15 with across 6.5 gives 5.1, which is outline.
                float half = (along >= 13 && along <= 18) ? 7.0f : 5.5f;
                if (std::fabs(across) > half)
                    continue;
                Rgba col = PipeShade(across * 5.5f / half);
                if (along == 13 || along == 18)
                    col = th.outline;
                c.Set(x, y, col);
            }
    }

    void Elbow()
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                // r is the offset from a 16-pixel radius around the bottom-left corner (0, T). The
                // ring therefore meets the bottom edge at x 16 and the left edge 16 pixels above
                // the bottom, where the straight pipes have their axis. It has no flange.
                float r = std::hypot(x + 0.5f, y + 0.5f - T) - 16;
                if (std::fabs(r) > 5.5f)
                    continue;
                c.Set(x, y, PipeShade(r));
            }
    }

    float WaterAlpha() const { return 0.9f; }

    void WaterSurface(float phase)
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                // The surface sits at row 9 plus or minus 2 with one sine period per tile width,
                // so neighbouring tiles join. WaterTopB passes phase pi to flip the wave.
                float surface = 9 + 2.0f * std::sin(2 * pi * x / T + phase);
                float d = y + 0.5f - surface;
                // d is the depth of the pixel centre below the surface. Pixels more than half a
                // pixel above it stay empty.
                if (d < -0.5f)
                    continue;
                // The Mix weight rises from 0 at the surface to 1 at 22 pixels below it. The top 2
                // pixels then become foam and the next 1.5 a half mix.
                Rgba col = Mix(th.water[2], th.water[1], Clamp01(d / 22));
                if (d < 2)
                    col = th.water[3];
                else if (d < 3.5f)
                    col = Mix(th.water[3], th.water[2], 0.5f);
                if (Dash(x, y))
                    col = th.water[2];
                // Clamp01(d + 0.5) antialiases the surface line, so alpha reaches the full 0.9
                // only one pixel below it.
                c.Set(x, y, WithAlpha(col, WaterAlpha() * Clamp01(d + 0.5f)));
            }
    }

    bool Dash(int x, int y) const
    {
        int row = y / 4;
        // Only rows with y % 4 == 1 from y 13 down carry dashes, which keeps them below the lowest
        // surface row (11).
        if (y % 4 != 1 || row < 3)
            return false;
        float start = Hash01(row, 5, seed) * T;
        float len = 4 + Hash01(row, 6, seed) * 5;
        // Adding T before fmod keeps dx non-negative and wraps a dash past the right edge to the
        // left edge. For example, with T 32, start 30 and length 6, x 2 gives dx 4, so it is
        // drawn.
        float dx = std::fmod(x - start + T, T);
        // Each dash row has its own start, a length of 4 to 9 pixels, and a hash deciding whether
        // it shows at all.
        return Hash01(row, 7, seed) > 0.55f && dx < len;
    }

    void WaterBody(Rgba base, bool dashes)
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                Rgba col = base;
                if (dashes && Dash(x, y))
                    col = th.water[2];
                // Uses the same 0.9 alpha as the surface tile, so the surface and body tiles match
                // where they meet.
                c.Set(x, y, WithAlpha(col, WaterAlpha()));
            }
    }

    void Bubbles()
    {
        WaterBody(th.water[1], false);
        Rng rng(seed + 9);
        for (int i = 0; i < 4; ++i)
        {
            float bx = rng.Range(6, 26), by = rng.Range(5, 27), r = rng.Range(1.5f, 3.5f);
            // Subtracting 0.6 from the absolute circle distance turns each bubble into a 1.2-pixel
            // ring. A 0.7-radius dot up and to the left adds the glint.
            c.FillShape(
                whole, [&](float x, float y) { return std::fabs(CircleDistance(x, y, bx, by, r)) - 0.6f; },
                WithAlpha(th.water[3], 0.9f));
            c.FillShape(
                whole,
                [&](float x, float y) { return CircleDistance(x, y, bx - r * 0.35f, by - r * 0.35f, 0.7f); },
                th.accent[2]);
        }
    }

    void Fall(bool top)
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 4; x < 28; ++x)
            {
                // The fall covers columns 4 to 27. On the top tile the lip arches from row 6 at
                // the sides to row 9 at column 16. Body tiles use -1, so every row is drawn.
                float lip = top ? 6 + 3 * std::sin(pi * (x - 4) / 24) : -1;
                if (y < lip)
                    continue;
                float h = Hash01(x, 0, seed);
                // Each column has its own phase from Hash01(x, 0). Two whole periods per tile
                // height keep the streaks continuous across stacked body tiles.
                float flow = std::sin(2 * pi * (2 * y / T + h));
                Rgba col = flow > 0.4f ? th.water[3] : (h > 0.5f ? th.water[2] : th.water[1]);
                if (x == 4 || x == 27)
                    col = th.water[1];
                // The two rows just under the lip are drawn as a bright edge.
                if (top && y < lip + 2)
                    col = th.accent[2];
                c.Set(x, y, WithAlpha(col, WaterAlpha()));
            }
    }

    void Blades(int count, float maxHeight)
    {
        Rng rng(seed + 41);
        for (int i = 0; i < count; ++i)
        {
            // Blades are spread evenly from x 5 to 27 with up to 1.5 pixels of jitter. count - 1
            // is a divisor, so count must be at least 2.
            float bx = 5 + 22.0f * i / (count - 1) + rng.Range(-1.5f, 1.5f);
            float h = rng.Range(maxHeight * 0.55f, maxHeight);
            float lean = rng.Range(-5, 5);
            // Each blade is a triangle with a 3.2-pixel base on the bottom edge. Its tip is up to
            // 5 pixels to either side and between 55% and 100% of maxHeight up.
            std::vector<Point> blade{{bx - 1.6f, T}, {bx + 1.6f, T}, {bx + lean, T - h}};
            // Every third blade, starting with the first, uses the darker plant colour.
            Rgba col = Plant(i % 3 == 0 ? 0 : 1);
            c.FillShape(
                whole, [&](float x, float y) { return PolygonDistance(x, y, blade); }, col);
        }
    }

    void Glow(float gx, float gy, float radius, Rgba col, float strength)
    {
        c.PaintArea(whole,
                    [&](float x, float y)
                    {
                        float d = std::hypot(x - gx, y - gy) / radius;
                        // Falloff is quadratic: full strength at the centre and zero at radius.
                        // Half way out it gives a quarter of strength.
                        return WithAlpha(col, strength * Clamp01(1 - d) * Clamp01(1 - d));
                    });
    }

    void Flower()
    {
        if (th.kind == TileKind::Metal)
        {
            // A warning beacon on a small base.
            c.FillShape(
                whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 28, 8, 4, 2); }, th.body[1]);
            Glow(16, 20, 14, th.accent[1], 0.45f);
            // Intersecting the circle with y <= 24 through max keeps only its upper half, the
            // beacon's dome.
            c.FillShape(
                whole, [](float x, float y) { return std::max(CircleDistance(x, y, 16, 24, 6), y - 24.0f); },
                th.accent[1]);
            c.FillShape(
                whole, [](float x, float y) { return CircleDistance(x, y, 14, 20, 1.5f); }, th.accent[2]);
            return;
        }
        if (th.kind == TileKind::Cave)
        {
            // Glowing mushrooms.
            Glow(16, 20, 15, th.accent[0], 0.35f);
            // Each row holds x, cap centre y and cap radius. Stems are drawn first and run to the
            // bottom edge, and the half-disc caps cover their tops.
            const float caps[2][3] = {{12, 18, 6}, {22, 23, 4}};
            for (const auto& m : caps)
            {
                c.FillShape(
                    whole,
                    [&](float x, float y) {
                        return SegmentDistance(x, y, {m[0], m[1]}, {m[0], T}, 1.3f);
                    },
                    th.accent[2]);
                c.FillShape(
                    whole,
                    [&](float x, float y)
                    { return std::max(CircleDistance(x, y, m[0], m[1] + 1, m[2]), y - m[1] - 1); },
                    th.accent[0]);
            }
            return;
        }
        c.FillShape(
            whole,
            [](float x, float y) {
                return SegmentDistance(x, y, {16, 14}, {16.5f, T}, 1.1f);
            },
            th.top[0]);
        c.FillShape(
            whole,
            [](float x, float y) {
                return SegmentDistance(x, y, {16.5f, 26}, {21, 22}, 1.0f);
            },
            th.top[1]);
        for (int i = 0; i < 5; ++i)
        {
            // Five petals sit 72 degrees apart at radius 4.2 around (16, 12), starting straight up
            // at -pi/2. The centre dot is drawn last, over them.
            float a = 2 * pi * i / 5 - pi / 2;
            float px = 16 + 4.2f * std::cos(a), py = 12 + 4.2f * std::sin(a);
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, px, py, 3); }, th.accent[1]);
        }
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 16, 12, 2.4f); }, th.accent[0]);
    }

    void RockShape(float cx, float cy, float hx, float hy)
    {
        // Corner radius equal to hy gives fully rounded ends. Shrinking by 1.5 leaves a 1.5-pixel
        // outline, and the smaller box, offset up and left, is the highlight.
        c.FillShape(
            whole, [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, hx, hy, hy); }, th.outline);
        c.FillShape(
            whole,
            [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, hx - 1.5f, hy - 1.5f, hy - 1.5f); },
            th.wall[2]);
        c.FillShape(
            whole,
            [&](float x, float y) {
                return RoundBoxDistance(x, y, cx - hx * 0.25f, cy - hy * 0.35f, hx * 0.45f, hy * 0.3f,
                                        hy * 0.3f);
            },
            th.wall[3]);
    }

    void Bush()
    {
        if (th.kind == TileKind::Metal)
        {
            // A gas canister.
            c.FillShape(
                whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 19, 8, 13, 5); }, th.outline);
            c.FillShape(
                whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 19, 6.5f, 11.5f, 4); },
                th.body[2]);
            c.FillShape(
                whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 19, 6.5f, 2.5f, 0); },
                th.accent[1]);
            c.FillShape(
                whole, [](float x, float y) { return RoundBoxDistance(x, y, 12.5f, 17, 1.2f, 8, 1.2f); },
                th.body[3]);
            return;
        }
        const float blobs[5][3] = {{9, 25, 7}, {22, 25, 7}, {15, 19, 8}, {24, 19, 5}, {8, 20, 4.5f}};
        // Three separate passes (all outlines, then all fills, then all highlights) stop one
        // blob's outline from cutting into a neighbour's fill.
        for (const auto& b : blobs)
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, b[0], b[1], b[2] + 1.2f); },
                th.outline);
        for (const auto& b : blobs)
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, b[0], b[1], b[2]); }, th.top[0]);
        for (const auto& b : blobs)
            c.FillShape(
                whole,
                [&](float x, float y) { return CircleDistance(x, y, b[0] - 1.5f, b[1] - 1.5f, b[2] * 0.6f); },
                th.top[1]);
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 13, 15, 2); }, th.top[2]);
        // A 1-pixel outline bar along the bottom row grounds the bush.
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 31, 14, 1, 0); }, th.outline);
    }

    void Crate()
    {
        Wood w = WoodOf(th);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 18, 13, 13.5f, 1.5f); },
            th.outline);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 18, 11.5f, 12, 1); }, w.mid);
        // The absolute distance minus 1 draws a 2-pixel frame inside the crate's face. The
        // diagonal brace is a wide light stroke with a thin dark centre line.
        c.FillShape(
            whole,
            [](float x, float y) { return std::fabs(RoundBoxDistance(x, y, 16, 18, 9.5f, 10, 0)) - 1.0f; },
            w.light);
        c.FillShape(
            whole,
            [](float x, float y) {
                return SegmentDistance(x, y, {7.5f, 9.5f}, {24.5f, 26.5f}, 1.4f);
            },
            w.light);
        c.FillShape(
            whole,
            [](float x, float y) {
                return SegmentDistance(x, y, {8, 10}, {24, 26}, 0.6f);
            },
            w.dark);
    }

    void Sign()
    {
        Wood w = WoodOf(th);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 24, 1.8f, 9, 0.5f); }, w.dark);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 11, 13, 7, 2); }, th.outline);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 11, 11.5f, 5.5f, 1.5f); }, w.mid);
        // Seven points outline a right-pointing arrow on the board: a shaft from x 8 to 18 and a
        // head reaching x 24.
        std::vector<Point> arrow{{8, 9.5f}, {18, 9.5f}, {18, 7}, {24, 11}, {18, 15}, {18, 12.5f}, {8, 12.5f}};
        c.FillShape(
            whole, [&](float x, float y) { return PolygonDistance(x, y, arrow); }, th.accent[2]);
    }

    void Lamp()
    {
        // The glow goes first, so the post and lamp head are drawn over it and stay solid.
        Glow(16, 9, 16, th.accent[0], 0.45f);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 24, 1.6f, 9, 0.5f); },
            th.outline);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 31, 5, 1.5f, 1); }, th.outline);
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 16, 9, 5.5f); }, th.outline);
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 16, 9, 4.2f); }, th.accent[0]);
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 14.8f, 7.8f, 1.8f); }, th.accent[2]);
    }

    void Chain()
    {
        for (int k = 0; k < 4; ++k)
        {
            float cy = k * 8 + 4;
            // Even links are rings seen face-on (absolute distance minus 1.1). Odd links are thin
            // bars seen edge-on. Four 8-pixel links fill the tile height.
            if (k % 2 == 0)
                c.FillShape(
                    whole,
                    [&](float x, float y)
                    { return std::fabs(RoundBoxDistance(x, y, 16, cy, 3, 5, 3)) - 1.1f; },
                    th.wall[2]);
            else
                c.FillShape(
                    whole, [&](float x, float y) { return RoundBoxDistance(x, y, 16, cy, 1.2f, 5, 1.2f); },
                    th.wall[3]);
        }
    }

    // Squat round-topped posts on a base plate (hung from the ceiling when not up): kerb furniture, with
    // no points, so nobody takes them for a hazard.
    void Bollards(bool up)
    {
        for (int i = 0; i < 2; ++i)
        {
            const float cx = 8.0f + i * 16.0f;
            const float cy = up ? T - 9.0f : 9.0f;
            // Expanding the same rounded box by 0.6 for the outline and shrinking it by 0.4 for
            // the body leaves a 1-pixel outline.
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, 5, 7, 4.5f) - 0.6f; },
                th.outline);
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, 5, 7, 4.5f) + 0.4f; },
                th.body[2]);
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, cx - 1.5f, cy, 1.5f, 5, 1.5f); },
                th.body[3]);
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, 5, 1.2f, 0); },
                th.top[1]);
        }
        // The 3-pixel base plate sits on the bottom rows when up and on the top rows otherwise.
        float by = up ? T - 3 : 0;
        c.FillShape(
            whole, [&](float x, float y) { return RoundBoxDistance(x, y, 16, by + 1.5f, 16, 1.5f, 0); },
            th.outline);
    }

    void Ladder()
    {
        Wood w = WoodOf(th);
        for (int k = 0; k < 4; ++k)
        {
            float ry = k * 8 + 4;
            // Rungs are drawn first, so the rails drawn next cover their ends. The rails'
            // half-height of 17 runs past both tile edges, so stacked ladders join.
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, 16, ry, 9, 1.6f, 0.5f); },
                w.dark);
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, 16, ry - 0.5f, 9, 0.8f, 0.5f); },
                w.light);
        }
        for (float rx : {7.0f, 25.0f})
        {
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, rx, 16, 2.2f, 17, 0); }, w.dark);
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, rx - 0.6f, 16, 1.0f, 17, 0); },
                w.mid);
        }
    }

    void Fence()
    {
        Wood w = WoodOf(th);
        // Rails have a half-width of 17, so they overhang both sides and meet the next fence tile.
        for (float ry : {14.0f, 23.0f})
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, 16, ry, 17, 1.8f, 0); }, w.dark);
        for (float px : {8.0f, 24.0f})
        {
            // Each post is a pentagon with a point at y 7. As in Bollards, offsets of -0.7 and
            // +0.5 on one shape give its outline.
            std::vector<Point> post{
                {px - 2.5f, T}, {px + 2.5f, T}, {px + 2.5f, 10}, {px, 7}, {px - 2.5f, 10}};
            c.FillShape(
                whole, [&](float x, float y) { return PolygonDistance(x, y, post) - 0.7f; }, w.dark);
            c.FillShape(
                whole, [&](float x, float y) { return PolygonDistance(x, y, post) + 0.5f; }, w.mid);
        }
    }

    void Vines()
    {
        Rng rng(seed + 55);
        for (int v = 0; v < 3; ++v)
        {
            // Three strands hang from the top, about 10 pixels apart. Each has a random length of
            // 16 to 31 and a sine wiggle of 2 pixels, phase-shifted by the strand index.
            float vx = 6 + v * 10 + rng.Range(-2, 2);
            float len = rng.Range(16, 31);
            std::vector<Point> pts;
            for (int i = 0; i <= 8; ++i)
            {
                float y = len * i / 8;
                pts.push_back({vx + 2.0f * std::sin(y * 0.35f + v), y});
            }
            c.FillShape(
                whole, [&](float x, float y) { return PolylineDistance(x, y, pts, 0.9f); }, Plant(0));
            for (int i = 2; i <= 8; i += 2)
            {
                Point p = pts[i];
                // Leaves sit on points 2, 4, 6 and 8, alternating right and left. Points 4 and 8
                // use Plant(1), and 2 and 6 use Plant(2).
                float side = (i / 2) % 2 ? 2.2f : -2.2f;
                c.FillShape(
                    whole, [&](float x, float y) { return CircleDistance(x, y, p.x + side, p.y, 1.9f); },
                    Plant(i % 4 == 0 ? 1 : 2));
            }
        }
    }

    void Stalactites()
    {
        // Each row holds centre x, half base width and length. The lit triangle covers the left
        // part of each cone, and a drip sits just below the tip of the longest one.
        const float cones[3][3] = {{7, 5, 18}, {17, 6, 28}, {26, 4, 13}};
        for (const auto& k : cones)
        {
            std::vector<Point> cone{{k[0] - k[1], 0}, {k[0] + k[1], 0}, {k[0], k[2]}};
            std::vector<Point> lit{{k[0] - k[1], 0}, {k[0] - 1, 0}, {k[0], k[2]}};
            c.FillShape(
                whole, [&](float x, float y) { return PolygonDistance(x, y, cone) - 0.7f; }, th.outline);
            c.FillShape(
                whole, [&](float x, float y) { return PolygonDistance(x, y, cone) + 0.3f; }, th.wall[1]);
            c.FillShape(
                whole, [&](float x, float y) { return PolygonDistance(x, y, lit) + 0.3f; }, th.wall[2]);
        }
        c.FillShape(
            whole, [](float x, float y) { return CircleDistance(x, y, 17, 30.5f, 1.2f); }, th.water[3]);
    }

    void Barrel()
    {
        Wood w = WoodOf(th);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 19, 11, 13, 5); }, th.outline);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 19, 9.5f, 11.5f, 4); }, w.mid);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 12, 19, 2, 10, 2); }, w.light);
        // Two hoops cross the barrel at y 11 and 27.
        for (float hy : {11.0f, 27.0f})
            c.FillShape(
                whole, [&](float x, float y) { return RoundBoxDistance(x, y, 16, hy, 10, 1.3f, 0.5f); },
                th.wall[1]);
    }

    void Grate()
    {
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                int gx = x % 8, gy = y % 8;
                // Every 8 pixels a 2-pixel bar runs each way, with a lighter first line and a
                // darker second. The pixels between the bars are not set.
                if (gx < 2 || gy < 2)
                    c.Set(x, y, (gx == 0 || gy == 0) ? th.wall[3] : th.wall[1]);
            }
    }

    void Gradient()
    {
        for (int y = 0; y < tilePixels; ++y)
        {
            float t = (y + 0.5f) / T;
            for (int x = 0; x < tilePixels; ++x)
            {
                // Ordered dither between two wall tones keeps the palette small.
                float threshold = ((x % 2) * 2 + (y % 2)) / 4.0f + 0.125f;
                // The 2x2 thresholds are 0.125, 0.375, 0.625 and 0.875. A row with t 0.5 passes
                // two of them, so half its pixels turn wall[0]. Top rows stay wall[1] and bottom
                // rows become wall[0].
                c.Set(x, y, t > threshold ? th.wall[0] : th.wall[1]);
            }
        }
    }

    void Specks()
    {
        Plain();
        // The plain fill is passed through Scaled with 0.7 before the specks, so the specks stand
        // out against it.
        c.MapColours([](Rgba col) { return Scaled(col, 0.7f); });
        Rng rng(seed + 91);
        for (int i = 0; i < 5; ++i)
        {
            float sx = rng.Range(2, 30), sy = rng.Range(2, 30), r = rng.Range(0.5f, 1.1f);
            c.FillShape(
                whole, [&](float x, float y) { return CircleDistance(x, y, sx, sy, r); },
                WithAlpha(th.accent[2], 0.8f));
        }
    }

    void Beam(bool horizontal)
    {
        Wood w = WoodOf(th);
        // Only Shore themes draw beams in wood. The other kinds use their wall tones.
        Rgba dark = th.kind == TileKind::Shore ? w.dark : th.wall[0];
        Rgba mid = th.kind == TileKind::Shore ? w.mid : th.wall[2];
        Rgba light = th.kind == TileKind::Shore ? w.light : th.wall[3];
        for (int y = 0; y < tilePixels; ++y)
            for (int x = 0; x < tilePixels; ++x)
            {
                // u runs along the beam and v across it. Rows 7 and 24 across are outline, 8 is
                // light, and 9 to 10 and 21 to 23 are mid, leaving 11 to 20 for the truss.
                int u = horizontal ? x : y, v = horizontal ? y : x;
                if (v < 7 || v > 24)
                    continue;
                Rgba col;
                if (v == 7 || v == 24)
                    col = th.outline;
                else if (v <= 10 || v >= 21)
                    col = v == 8 ? light : mid;
                else
                {
                    // Truss: two diagonals per tile.
                    int d = (u + (v - 11) * 16 / 10) % 16;
                    // For v between 11 and 20 the offset is at most 14, so adding 32 keeps e
                    // non-negative before the modulo. The period of 16 gives two diagonals per
                    // 32-pixel tile.
                    int e = (u + 32 - (v - 11) * 16 / 10) % 16;
                    // Pixels more than 2 columns from both diagonals stay empty. For example, u 0
                    // and v 11 gives d = e = 0, a dark crossing.
                    if (d >= 3 && e >= 3)
                        continue;
                    col = (d == 0 || e == 0) ? dark : mid;
                }
                c.Set(x, y, col);
            }
    }

    void ArrowPlate()
    {
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 16, 13, 13, 3); }, th.outline);
        c.FillShape(
            whole, [](float x, float y) { return RoundBoxDistance(x, y, 16, 16, 11.5f, 11.5f, 2.5f); },
            th.wall[1]);
        // The arrow points up: a head from y 6 to 15 and a shaft down to y 25. A rivet sits in
        // each corner.
        std::vector<Point> arrow{{16, 6}, {24, 15}, {19, 15}, {19, 25}, {13, 25}, {13, 15}, {8, 15}};
        c.FillShape(
            whole, [&](float x, float y) { return PolygonDistance(x, y, arrow); }, th.accent[0]);
        for (float rx : {7.0f, 25.0f})
            for (float ry : {7.0f, 25.0f})
                c.FillShape(
                    whole, [&](float x, float y) { return CircleDistance(x, y, rx, ry, 1.1f); }, th.wall[3]);
    }

    // Lets DrawTile post-process the finished canvas, as BackDark does with MapColours.
    Canvas& Image() { return c; }

private:
    // Held by reference. The theme must outlive the painter, which it does inside DrawTile.
    const TileTheme& th;
    float grow;
    uint32_t seed;
    Canvas c;
};
} // namespace

// Creates one painter, runs the single drawing routine for tile, and returns the canvas.
// overgrowth affects only the ground fill, band depth and bricks.
Canvas DrawTile(Tile tile, const TileTheme& theme, float overgrowth, uint32_t seed)
{
    TilePainter p(theme, overgrowth, seed);
    switch (tile)
    {
    case Tile::GroundTopLeft:
        p.Ground(true, false, true, false);
        break;
    case Tile::GroundTop:
        p.Ground(true, false, false, false);
        break;
    case Tile::GroundTopRight:
        p.Ground(true, false, false, true);
        break;
    case Tile::GroundLeft:
        p.Ground(false, false, true, false);
        break;
    case Tile::GroundCentre:
        p.Ground(false, false, false, false);
        break;
    case Tile::GroundRight:
        p.Ground(false, false, false, true);
        break;
    case Tile::GroundBottomLeft:
        p.Ground(false, true, true, false);
        break;
    case Tile::GroundBottom:
        p.Ground(false, true, false, false);
        break;
    case Tile::GroundBottomRight:
        p.Ground(false, true, false, true);
        break;
    case Tile::BlockSingle:
        p.Ground(true, true, true, true);
        break;
    case Tile::StripLeft:
        p.Ground(true, true, true, false);
        break;
    case Tile::StripMiddle:
        p.Ground(true, true, false, false);
        break;
    case Tile::StripRight:
        p.Ground(true, true, false, true);
        break;
    case Tile::InnerTopLeft:
        p.InnerCorner(true, true);
        break;
    case Tile::InnerTopRight:
        p.InnerCorner(true, false);
        break;
    case Tile::InnerBottomLeft:
        p.InnerCorner(false, true);
        break;
    case Tile::InnerBottomRight:
        p.InnerCorner(false, false);
        break;
    case Tile::PillarTop:
        p.Pillar(true, false);
        break;
    case Tile::PillarMiddle:
        p.Pillar(false, false);
        break;
    case Tile::PillarBottom:
        p.Pillar(false, true);
        break;
    case Tile::PlatformLeft:
        p.Platform(true, false);
        break;
    case Tile::PlatformMiddle:
        p.Platform(false, false);
        break;
    case Tile::PlatformRight:
        p.Platform(false, true);
        break;
    case Tile::PlatformSingle:
        p.Platform(true, true);
        break;
    case Tile::WallBricks:
        p.Bricks(1.0f);
        break;
    case Tile::WallStones:
        p.Stones();
        break;
    case Tile::WallWindow:
        p.Window();
        break;
    case Tile::WallCracked:
        p.Crack();
        break;
    case Tile::WallPlain:
        p.Plain();
        break;
    case Tile::PipeHorizontal:
        p.Pipe(true);
        break;
    case Tile::PipeVertical:
        p.Pipe(false);
        break;
    case Tile::PipeElbow:
        p.Elbow();
        break;
    case Tile::WaterTopA:
        p.WaterSurface(0.0f);
        break;
    case Tile::WaterTopB:
        // A phase of pi flips the surface wave, so B differs from A.
        p.WaterSurface(pi);
        break;
    case Tile::WaterBodyA:
        p.WaterBody(theme.water[1], true);
        break;
    case Tile::WaterBodyB:
        // WaterBodyB gets a Mix of water[1] and water[0] at 0.4, giving a second body shade.
        p.WaterBody(Mix(theme.water[1], theme.water[0], 0.4f), true);
        break;
    case Tile::WaterDeep:
        p.WaterBody(theme.water[0], false);
        break;
    case Tile::WaterBubbles:
        p.Bubbles();
        break;
    case Tile::FallTop:
        p.Fall(true);
        break;
    case Tile::FallBody:
        p.Fall(false);
        break;
    case Tile::Tuft:
        p.Blades(7, 16);
        break;
    case Tile::Flower:
        p.Flower();
        break;
    case Tile::Rock:
        // A pill-shaped rock centred at (16, 25), 12 by 6.5 pixels in half-size.
        p.RockShape(16, 25, 12, 6.5f);
        break;
    case Tile::Bush:
        p.Bush();
        break;
    case Tile::Crate:
        p.Crate();
        break;
    case Tile::Sign:
        p.Sign();
        break;
    case Tile::Lamp:
        p.Lamp();
        break;
    case Tile::Chain:
        p.Chain();
        break;
    case Tile::BollardsUp:
        p.Bollards(true);
        break;
    case Tile::BollardsDown:
        p.Bollards(false);
        break;
    case Tile::Ladder:
        p.Ladder();
        break;
    case Tile::Fence:
        p.Fence();
        break;
    case Tile::Vines:
        p.Vines();
        break;
    case Tile::Stalactite:
        p.Stalactites();
        break;
    case Tile::Barrel:
        p.Barrel();
        break;
    case Tile::Grate:
        p.Grate();
        break;
    case Tile::BackDark:
        p.Plain();
        // BackDark is the plain wall fill passed through Scaled with 0.75.
        p.Image().MapColours([](Rgba c) { return Scaled(c, 0.75f); });
        break;
    case Tile::BackGradient:
        p.Gradient();
        break;
    case Tile::BackBricks:
        p.Bricks(0.6f);
        break;
    case Tile::BackSpecks:
        p.Specks();
        break;
    case Tile::BeamHorizontal:
        p.Beam(true);
        break;
    case Tile::BeamVertical:
        p.Beam(false);
        break;
    case Tile::ArrowPlate:
        p.ArrowPlate();
        break;
    case Tile::Empty:
    // Empty and Count draw nothing and return the painter's untouched canvas.
    case Tile::Count:
        break;
    }
    return p.Take();
}
} // namespace GenImages
