// The level objects of the switch, door, crate, spawner, crumbling-platform, checkpoint and exit
// families. Sheet grids are the ones the game plays: doors "Vx/Door_Closing.png" and
// "Vx/Door_Opening.png" 4 x 2, "Prop_AutoDoor_Close.png" and "Prop_AutoDoor_Open.png" 5 x 2,
// "Prop_FlatDoor_Closing.png" and "Prop_FlatDoor_opening.png" 3 x 3; the floor switch "Vx/Prop_Button.png"
// 4 x 1 (pressed first, rising to up) and "Prop_Button_Shine.png" 4 x 3; the press flash
// "FX_ButtonPress.png" 3 x 1; "Prop_Falling_Platform_Break(96x96).png" 5 x 3; the crate's looks, with
// "Prop_Crate_Vanish.png" 3 x 3 whose last cell is empty; "Prop_BoxSpawner.png" 5 x 5; single pictures
// for the checkpoint (unlit, lit), the wall switch, the exit and the player spawner.
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <cmath>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
// Draws each frame of the level props from shapes and saves each sheet or single picture under the
// game's texture folder. An animated prop follows one path: a cell function turns a progress
// value, usually built by Fraction from the frame index, into a fresh canvas painted mostly with
// Slab. A sheet function then collects the cells in row order and hands them to AssembleSheet with
// the grid label. MakeObjectProps is the only entry point; the sheet functions share only the
// colour constants and each writes its own files.
constexpr float pi = 3.14159265f;
const Rgba steel = Hex(0x4A5560);
const Rgba steelLight = Hex(0x8393A0);
const Rgba rust = Hex(0x8A5A3C);
const Rgba wood = Hex(0xA0703F);
const Rgba ice = Hex(0xA8DDF0);

// Prefixes the game texture folder, so a name such as "Vx/Door_Closing.png" lands in its Vx
// subfolder.
std::string Game(const std::string& file)
{
    return std::string(gameTextures) + file;
}

// Maps k in 0..count-1 onto 0..1 with both ends included, so the first frame is exactly 0 and the
// last exactly 1: with count 8, k 3 gives 3/7. A single frame gets 1 instead of a division by
// zero.
float Fraction(int k, int count)
{
    return count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 1.0f;
}

// Draws a darker rim at 0.6 brightness, then colour inset by 3 pixels, which leaves a 3-pixel
// border.
void Slab(Canvas& c, Box box, Rgba colour)
{
    const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    const float hx = (box.x1 - box.x0) / 2, hy = (box.y1 - box.y0) / 2;
    // A box with a half-width or half-height of half a pixel or less draws nothing, so a fully
    // open door leaf that has collapsed to zero size vanishes without leaving a sliver.
    if (hx <= 0.5f || hy <= 0.5f)
    {
        return;
    }
    c.FillShape(
        box, [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, hx, hy, 2); },
        Scaled(colour, 0.6f));
    c.FillShape(
        box, [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, hx - 3, hy - 3, 1); }, colour);
}

// open 0 = shut, 1 = fully open. kind 0: a door sliding up; 1: two halves sliding apart; 2: a flat
// hatch sliding sideways.
Canvas DoorCell(int kind, float open)
{
    // The hatch's leaf starts at x = 128 * open: at open 0.5 it covers 64 to 128, and at 1 it has
    // no width and is skipped.
    if (kind == 2)
    {
        Canvas c(128, 32);
        Slab(c, {0, 0, 128, 32}, Hex(0x22282E));
        Slab(c, {128 * open, 2, 128, 30}, steel);
        return c;
    }
    Canvas c(64, 128);
    Slab(c, {0, 0, 64, 128}, Hex(0x22282E));
    if (kind == 0)
    {
        // The leaf's bottom edge rises from 124 when shut to 4 when open, where the box has no
        // height.
        Slab(c, {6, 4, 58, 124 - 120 * open}, rust);
        return c;
    }
    // Shut, each half is 28 wide and they meet at x 32; at open 0.5 each is 14 wide against its
    // own wall.
    const float half = 28 * (1 - open);
    Slab(c, {4, 4, 4 + half, 124}, steelLight);
    Slab(c, {60 - half, 4, 60, 124}, steelLight);
    return c;
}

void DoorSheets(ImageWriter& out, int kind, int columns, int rows, const std::string& closing,
                const std::string& opening, const char* grid)
{
    // The two sheets use the same fractions in opposite directions, so closing cell k matches
    // opening cell count-1-k.
    const int count = columns * rows;
    std::vector<Canvas> closeCells, openCells;
    for (int k = 0; k < count; ++k)
    {
        openCells.push_back(DoorCell(kind, Fraction(k, count)));
        closeCells.push_back(DoorCell(kind, 1 - Fraction(k, count)));
    }
    out.Save(AssembleSheet(closeCells, columns, rows), Game(closing), grid);
    out.Save(AssembleSheet(openCells, columns, rows), Game(opening), grid);
}

// height 0 = pressed flat, 1 = up; shine from 0 to 1 sweeps a highlight across.
Canvas ButtonCell(float height, float shine)
{
    Canvas c(64, 32);
    Slab(c, {4, 24, 60, 32}, steel);
    // The cap's top goes from 22 when pressed to 12 when up, while its bottom stays at 25, just
    // under the base's top.
    const float top = 22 - 10 * height;
    Slab(c, {12, top, 52, 25}, Hex(0xC84B3C));
    // A negative shine, as the plain sheet passes, draws no highlight.
    if (shine >= 0)
    {
        // The band sits at sx, fading to 0 five pixels either side: shine 0 puts it at the cap's
        // left edge (12), shine 1 at its right edge (52).
        const float sx = 12 + 40 * shine;
        c.PaintArea({12, top, 52, 25}, [&](float x, float)
                    { return WithAlpha(Palette::foam, 0.7f * Clamp01(1 - std::fabs(x - sx) / 5)); });
    }
    return c;
}

void SwitchSheets(ImageWriter& out)
{
    std::vector<Canvas> button;
    for (int k = 0; k < 4; ++k)
    {
        button.push_back(ButtonCell(Fraction(k, 4), -1));
    }
    out.Save(AssembleSheet(button, 4, 1), Game("Vx/Prop_Button.png"), "4 x 1");
    std::vector<Canvas> shine;
    for (int k = 0; k < 12; ++k)
    {
        shine.push_back(ButtonCell(1, Fraction(k, 12)));
    }
    out.Save(AssembleSheet(shine, 4, 3), Game("Prop_Button_Shine.png"), "4 x 3");
    std::vector<Canvas> flash;
    for (int k = 0; k < 3; ++k)
    {
        Canvas c(64, 64);
        // Ring radii 10, 19 and 28; the absolute distance minus 3 gives each a 6-pixel band, with
        // alpha 1, 0.7 and 0.4.
        const float r = 10 + 9 * k;
        c.FillShape(
            {0, 0, 64, 64}, [&](float x, float y) { return std::fabs(CircleDistance(x, y, 32, 32, r)) - 3; },
            WithAlpha(Palette::foam, 1 - 0.3f * k));
        flash.push_back(c);
    }
    out.Save(AssembleSheet(flash, 3, 1), Game("FX_ButtonPress.png"), "3 x 1");
    Canvas wall(32, 64);
    Slab(wall, {2, 2, 30, 62}, steel);
    Slab(wall, {10, 14, 22, 50}, Palette::warm);
    out.Save(wall, Game("Prop_WallSwitch.png"));
}

// Frames 0..5 crack the slab, 6..14 drop its two halves apart and fade them; the last cell is empty.
Canvas PlatformCell(int k)
{
    Canvas c(96, 96);
    if (k == 14)
    {
        return c;
    }
    // fall stays 0 while the slab cracks, then runs (k-6)/7 and reaches 1 at frame 13, where alpha
    // is 0. Frame 14 is the blank cell.
    const float fall = k < 6 ? 0 : Fraction(k - 6, 8);
    const float alpha = 1 - fall;
    const Rgba stone = WithAlpha(Hex(0x8C7B68), alpha);
    // The left half drops 40 pixels and the right 50, and each pulls 6 pixels away from the centre
    // line at 48.
    Slab(c, {4, 36 + 40 * fall, 48 - 6 * fall, 60 + 40 * fall}, stone);
    Slab(c, {48 + 6 * fall, 36 + 50 * fall, 92, 60 + 50 * fall}, stone);
    // crack is k/5 for frames 0 to 5; frame 0 gets 0 and shows the whole slab with no line.
    const float crack = Fraction(k < 6 ? k : 5, 6);
    if (crack > 0 && k < 6)
    {
        std::vector<Point> line{{48, 36}, {44, 44}, {52, 50}, {48, 60}};
        c.FillShape(
            {30, 30, 66, 66}, [&](float x, float y) { return PolylineDistance(x, y, line, 0.8f + crack); },
            WithAlpha(Palette::ink, crack));
    }
    return c;
}

void PlatformSheet(ImageWriter& out)
{
    std::vector<Canvas> cells;
    for (int k = 0; k < 15; ++k)
    {
        cells.push_back(PlatformCell(k));
    }
    out.Save(AssembleSheet(cells, 5, 3), Game("Prop_Falling_Platform_Break(96x96).png"), "5 x 3");
}

Canvas CrateCell(float size, float alpha, bool frozen)
{
    Canvas c(64, 64);
    // h is the half-size, 30 pixels at full size; under 1 pixel the cell stays empty.
    const float h = 30 * size;
    if (h < 1)
    {
        return c;
    }
    const Rgba body = WithAlpha(frozen ? Mix(wood, ice, 0.75f) : wood, alpha);
    Slab(c, {32 - h, 32 - h, 32 + h, 32 + h}, body);
    const Rgba plank = WithAlpha(Scaled(body, 0.7f), alpha);
    c.FillShape(
        {0, 0, 64, 64},
        [&](float x, float y) {
            return SegmentDistance(x, y, {32 - h + 4, 32 - h + 4}, {32 + h - 4, 32 + h - 4}, 2.5f * size);
        },
        plank);
    if (frozen)
    {
        c.PaintArea({32 - h, 32 - h, 32 + h, 32 - h + 10},
                    [&](float, float) { return WithAlpha(Palette::foam, 0.6f); });
    }
    return c;
}

void CrateSheets(ImageWriter& out)
{
    out.Save(CrateCell(1, 1, false), Game("Prop_Crate.png"));
    out.Save(CrateCell(1, 1, true), Game("Prop_Crate_Frozen.png"));
    std::vector<Canvas> vanish;
    for (int k = 0; k < 9; ++k)
    {
        // t = k/8: cell 7 gets size 0.475 and alpha 0.125, and cell 8 is blank.
        const float t = Fraction(k, 9);
        vanish.push_back(k == 8 ? Canvas(64, 64) : CrateCell(1 - 0.6f * t, 1 - t, false));
    }
    out.Save(AssembleSheet(vanish, 3, 3), Game("Prop_Crate_Vanish.png"), "3 x 3");
}

void SpawnerSheet(ImageWriter& out)
{
    std::vector<Canvas> cells;
    for (int k = 0; k < 25; ++k)
    {
        Canvas c(96, 96);
        // beam = sin(pi t) with t = k/24 is 0 in the first and last cells and 1 at cell 12, so the
        // sheet pulses once and returns to the idle look.
        const float t = Fraction(k, 25);
        const float beam = std::sin(pi * t);
        // The beam is painted before the housing so the slabs cover its top; its alpha falls to 0
        // twenty pixels either side of x 48.
        c.PaintArea(
            {28, 20, 68, 96}, [&](float x, float)
            { return WithAlpha(Palette::seaGlass, 0.5f * beam * Clamp01(1 - std::fabs(x - 48) / 20)); });
        Slab(c, {8, 0, 88, 22}, steel);
        Slab(c, {30, 14, 66, 26}, Mix(steelLight, Palette::seaGlass, beam));
        cells.push_back(c);
    }
    out.Save(AssembleSheet(cells, 5, 5), Game("Prop_BoxSpawner.png"), "5 x 5");
}

Canvas Checkpoint(bool lit)
{
    Canvas c(48, 96);
    Slab(c, {20, 24, 28, 96}, steel);
    if (lit)
    {
        // The halo is painted before the lamp disc so the disc sits on top; it fades out 22 pixels
        // from (24, 20).
        c.PaintArea({0, 0, 48, 48},
                    [](float x, float y) {
                        return WithAlpha(Palette::warm, 0.6f * Clamp01(1 - std::hypot(x - 24, y - 20) / 22));
                    });
    }
    c.FillShape(
        {8, 8, 40, 34}, [](float x, float y) { return CircleDistance(x, y, 24, 20, 11); },
        lit ? Hex(0xFFE08A) : Hex(0x39424A));
    return c;
}

void PlacementProps(ImageWriter& out)
{
    out.Save(Checkpoint(false), Game("Prop_Checkpoint_Off.png"));
    out.Save(Checkpoint(true), Game("Prop_Checkpoint_On.png"));
    Canvas exit(64, 128);
    Slab(exit, {0, 0, 64, 128}, Hex(0x22282E));
    // The glow is 0.9 at the centre (32, 64) and falls to 0.3 at 60 pixels out and beyond.
    exit.PaintArea(
        {6, 6, 58, 124}, [](float x, float y)
        { return WithAlpha(Palette::seaGlass, 0.9f - 0.6f * Clamp01(std::hypot(x - 32, y - 64) / 60)); });
    out.Save(exit, Game("Prop_Exit.png"));
    Canvas hatch(96, 96);
    Slab(hatch, {8, 0, 88, 24}, steel);
    Slab(hatch, {30, 16, 66, 30}, steelLight);
    out.Save(hatch, Game("Prop_PlayerSpawner.png"));
}
} // namespace

void MakeObjectProps(ImageWriter& out)
{
    DoorSheets(out, 0, 4, 2, "Vx/Door_Closing.png", "Vx/Door_Opening.png", "4 x 2");
    DoorSheets(out, 1, 5, 2, "Prop_AutoDoor_Close.png", "Prop_AutoDoor_Open.png", "5 x 2");
    DoorSheets(out, 2, 3, 3, "Prop_FlatDoor_Closing.png", "Prop_FlatDoor_opening.png", "3 x 3");
    SwitchSheets(out);
    PlatformSheet(out);
    CrateSheets(out);
    SpawnerSheet(out);
    PlacementProps(out);
}
} // namespace GenImages
