// The hazards and passages of the levels: the fire "/Fire/FX_Fire_1.png" (5 x 3, burning in a loop) and
// its ending "/Fire/FX_Fire_end_1.png" (5 x 2, dying down to nothing, the last cell empty); single
// pictures for the fan's updraft column ("Prop_Fan.png"), the vent ("Prop_Vent.png"), the grille
// ("Prop_Grille.png"), the gas trap, a glowing intake that pulls steam in ("Prop_GasTrap.png"), and the
// saw blade of the moving hazards ("Prop_Saw.png").
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Noise.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <cmath>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
// Used as 2 pi to turn a 0..1 phase into an angle, and in the saw's tooth count.
constexpr float pi = 3.14159265f;
const Rgba steel = Hex(0x4A5560);
const Rgba steelDark = Hex(0x2B323A);
const Rgba flameCore = Hex(0xFFF1C2);
const Rgba flameRed = Hex(0xD9432B);

// Prefixes the game texture folder to a name relative to it.
std::string Game(const std::string& file)
{
    return std::string(gameTextures) + file;
}

// A fire of three tongues; phase moves the tongues, size (0..1) shrinks the whole fire towards its base.
Canvas FireCell(float phase, float size)
{
    Canvas c(64, 64);
    // A size this small yields the empty canvas, which is how the ending sheet's last cell is left
    // blank.
    if (size <= 0.01f)
    {
        return c;
    }
    const float offsets[] = {-12.0f, 0.0f, 12.0f};
    const float heights[] = {30.0f, 44.0f, 28.0f};
    for (int t = 0; t < 3; ++t)
    {
        // Each tongue sways 3 px, a third of a cycle behind the previous one, so they never move
        // together.
        const float sway = 3.0f * std::sin(2 * pi * (phase + 0.33f * t));
        // Height flickers twice per loop between 70% and 100% of the tongue's height times size.
        const float h = heights[t] * size * (0.85f + 0.15f * std::sin(2 * pi * (phase * 2 + 0.2f * t)));
        // The outer tongues move in toward x 32 as size falls, so the fire shrinks toward its
        // middle.
        const float baseX = 32 + offsets[t] * size;
        const float w = 10.0f * size + 2.0f;
        // A five-point tongue standing on y 62 and leaning by the sway, half as much at mid
        // height.
        std::vector<Point> tongue{{baseX - w, 62},
                                  {baseX + sway * 0.5f - w * 0.6f, 62 - h * 0.5f},
                                  {baseX + sway, 62 - h},
                                  {baseX + sway * 0.5f + w * 0.6f, 62 - h * 0.5f},
                                  {baseX + w, 62}};
        c.FillShape(
            {0, 0, 64, 64}, [&](float x, float y) { return PolygonDistance(x, y, tongue); },
            WithAlpha(Mix(flameRed, Palette::warm, 0.3f * t), 0.95f));
    }
    const float coreH = 22.0f * size;
    c.FillShape(
        {0, 0, 64, 64},
        [&](float x, float y)
        { return RoundBoxDistance(x, y, 32, 62 - coreH / 2, 7 * size + 1, coreH / 2, 5); },
        WithAlpha(flameCore, 0.9f));
    c.PaintArea({0, 0, 64, 64},
                [&](float x, float y)
                {
                    // Stretching y by 1.6 flattens the glow into an ellipse around the fire's
                    // base; 30 x size + 1 is its radius.
                    const float d = std::hypot(x - 32, (y - 52) * 1.6f) / (30.0f * size + 1.0f);
                    return WithAlpha(Palette::warm, 0.25f * Clamp01(1 - d));
                });
    return c;
}

Canvas FanColumn()
{
    Canvas c(64, 256);
    c.PaintArea({0, 0, 64, 232},
                [](float x, float y)
                {
                    const float streak = 0.5f + 0.5f * std::sin(x * 0.6f + y * 0.08f);
                    // The column's alpha grows from 0 at the top to full at y 232, just above the
                    // fan housing.
                    const float fade = Clamp01(y / 232.0f);
                    return WithAlpha(Palette::foam, (0.06f + 0.1f * streak) * fade);
                });
    c.FillShape(
        {0, 228, 64, 256}, [](float x, float y) { return RoundBoxDistance(x, y, 32, 244, 30, 10, 3); },
        steelDark);
    for (int blade = 0; blade < 4; ++blade)
    {
        // Four blades at x 12, 25, 38 and 51 across the housing.
        const float bx = 12.0f + 13.0f * blade;
        c.FillShape(
            {bx - 6, 232, bx + 6, 246},
            [&](float x, float y) { return RoundBoxDistance(x, y, bx, 238, 4, 2, 1); }, steel);
    }
    return c;
}

Canvas Vent()
{
    Canvas c(96, 48);
    c.FillShape(
        {0, 0, 96, 48}, [](float x, float y) { return RoundBoxDistance(x, y, 48, 24, 46, 22, 6); },
        steelDark);
    for (int slot = 0; slot < 5; ++slot)
    {
        // Five slots at y 10, 17, 24, 31 and 38.
        const float sy = 10.0f + 7.0f * slot;
        c.FillShape(
            {8, sy - 3, 88, sy + 3},
            [&](float x, float y) { return RoundBoxDistance(x, y, 48, sy, 36, 1.5f, 1); }, Palette::ink);
    }
    // The absolute distance minus 1 gives a 2 px line along the edge of a box 2 px inside the
    // body.
    c.FillShape(
        {0, 0, 96, 48},
        [](float x, float y) { return std::fabs(RoundBoxDistance(x, y, 48, 24, 44, 20, 6)) - 1; }, steel);
    return c;
}

Canvas Grille()
{
    Canvas c(128, 32);
    c.FillShape(
        {0, 0, 128, 10}, [](float x, float y) { return RoundBoxDistance(x, y, 64, 5, 63, 4, 2); }, steel);
    for (int bar = 0; bar < 16; ++bar)
    {
        // Sixteen bars at x 4, 12 up to 124, hanging from the top rail.
        const float bx = 4.0f + 8.0f * bar;
        c.FillShape(
            {bx - 2, 6, bx + 2, 32},
            [&](float x, float y) { return RoundBoxDistance(x, y, bx, 19, 1.2f, 12, 1); },
            Scaled(steel, 0.8f));
    }
    return c;
}

Canvas GasTrap()
{
    Canvas c(64, 64);
    c.PaintArea({0, 0, 64, 64},
                [](float x, float y)
                {
                    const float d = std::hypot(x - 32, y - 32) / 32.0f;
                    // Eight arms, twisted by the distance term so they spiral toward the centre.
                    const float swirl = 0.5f + 0.5f * std::sin(8 * std::atan2(y - 32, x - 32) + d * 12);
                    return WithAlpha(Mix(Hex(0x8C3FD9), Hex(0xE06AF0), swirl), 0.8f * Clamp01(1 - d));
                });
    c.FillShape(
        {0, 0, 64, 64}, [](float x, float y) { return std::fabs(CircleDistance(x, y, 32, 32, 24)) - 2; },
        steelDark);
    c.FillShape(
        {0, 0, 64, 64}, [](float x, float y) { return CircleDistance(x, y, 32, 32, 6); }, Palette::ink);
    return c;
}
// A spinning saw blade: a toothed steel disc with a dark hub, for the moving hazards.
Canvas SawBlade()
{
    Canvas c(64, 64);
    c.FillShape(
        {0, 0, 64, 64},
        [](float x, float y)
        {
            const float angle = std::atan2(y - 32, x - 32);
            // Adding 12 keeps the value positive for fmod, since the angle goes down to -pi; this
            // yields a 0..1 sawtooth across 12 teeth.
            const float tooth = std::fmod(angle / (2 * pi) * 12 + 12, 1.0f);
            // Each tooth starts at radius 30 and slopes down to 24 before the next tooth begins.
            return CircleDistance(x, y, 32, 32, 24 + 6 * (1 - tooth));
        },
        Hex(0xB8C2CA));
    c.FillShape(
        {0, 0, 64, 64}, [](float x, float y) { return std::fabs(CircleDistance(x, y, 32, 32, 17)) - 1.5f; },
        steel);
    c.FillShape(
        {0, 0, 64, 64}, [](float x, float y) { return CircleDistance(x, y, 32, 32, 8); }, steelDark);
    c.FillShape(
        {0, 0, 64, 64}, [](float x, float y) { return CircleDistance(x, y, 32, 32, 3); }, flameRed);
    return c;
}
} // namespace

void MakeHazardProps(ImageWriter& out)
{
    std::vector<Canvas> burning;
    for (int k = 0; k < 15; ++k)
    {
        // Phase k / 15 stops one step short of 1, so the 15 cells loop without a repeated frame.
        burning.push_back(FireCell(static_cast<float>(k) / 15.0f, 1.0f));
    }
    out.Save(AssembleSheet(burning, 5, 3), Game("Fire/FX_Fire_1.png"), "5 x 3");
    std::vector<Canvas> ending;
    for (int k = 0; k < 10; ++k)
    {
        // Size falls by one ninth per cell: 1 on the first, 0 on the tenth, which FireCell returns
        // empty.
        ending.push_back(FireCell(static_cast<float>(k) / 10.0f, 1.0f - static_cast<float>(k) / 9.0f));
    }
    out.Save(AssembleSheet(ending, 5, 2), Game("Fire/FX_Fire_end_1.png"), "5 x 2");
    out.Save(FanColumn(), Game("Prop_Fan.png"));
    out.Save(Vent(), Game("Prop_Vent.png"));
    out.Save(Grille(), Game("Prop_Grille.png"));
    out.Save(GasTrap(), Game("Prop_GasTrap.png"));
    out.Save(SawBlade(), Game("Prop_Saw.png"));
}
} // namespace GenImages
