// The pause tablet: its closing animation "UI_PauseMenu_Close.png" (4 x 2 cells of 250 x 138, the opening
// one played backwards), the headers "UI_PauseMenu_Header_Paused.png" and "UI_PauseMenu_Header_Howtoplay.png"
// (4 x 2, a shine runs across the word), the four round buttons Resume, Restart, Help and Quit (normal looks
// 4 x 2 cells of 100 x 128, hover looks one still), Yes and No (192 x 96, normal and hover), the quit
// confirmation "UI_PauseMenu_Quit2.png" (3 x 3 cells of 300 x 125) and the death and clear messages
// (550 x 70).
#include "tools/gen_images/CharacterArt.h"
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
// Draws the pause menu's art from shape distances and rendered text and saves each piece under the
// game texture folder. PauseTabletCell is the shared routine: it renders the tablet at an open
// fraction with a number of lit lamps, and MakeClose samples it backwards to build the closing
// sheet. Every other maker builds one family of assets, using Centred to place words by their
// capitals and AssembleSheet for the multi-cell sheets. MakePauseTablet calls them one after
// another, and no maker reads another's output.
constexpr float pi = 3.14159265f;
namespace P = CharacterPalette;

// Covers the whole canvas, as the drawing area for shapes that may reach any pixel.
Box All(const Canvas& c)
{
    return {0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())};
}

// Text centred on (cx, cy), by its capitals.
void Centred(Canvas& c, const TextRenderer& font, const std::string& text, float px, float cx, float cy,
             Rgba colour, float tracking = 0.0f)
{
    // The mask is centred on its width. Vertically it is raised by the ascent and lowered by half
    // the cap height, so with the baseline Ascent below the mask's top the capitals span cy ±
    // CapHeight/2, and descenders do not move the word.
    Canvas mask = font.RenderLine(text, px, tracking);
    c.Draw(mask, static_cast<int>(std::lround(cx - mask.Width() * 0.5f)),
           static_cast<int>(std::lround(cy + font.CapHeight(px) * 0.5f - font.Ascent(px))), colour);
}

// The tablet folds back from the full frame to a slit, as the opening sheet does in reverse.
void MakeClose(ImageWriter& out, const Fonts& fonts)
{
    std::vector<Canvas> cells;
    for (int k = 0; k < 8; ++k)
    {
        // Frame k uses open = 1 - EaseOut((k+1)/8), so even the first cell has begun to fold. All
        // three lamps stay lit while it closes.
        cells.push_back(PauseTabletCell(fonts, 1.0f - EaseOut(static_cast<float>(k + 1) / 8), 3));
    }
    out.Save(AssembleSheet(cells, 4, 2), std::string(gameTextures) + "UI_PauseMenu_Close.png", "4 x 2");
}

// A word in sand with a light band sweeping across it over the eight cells.
void MakeHeader(ImageWriter& out, const Fonts& fonts, const char* file, const char* word, int w, int h)
{
    std::vector<Canvas> cells;
    for (int k = 0; k < 8; ++k)
    {
        Canvas c(w, h);
        // Capitals are sized at half the cell height: 50 px for the 350 x 100 header.
        const float px = h * 0.5f;
        // An ink shadow at 0.8 goes onto the cell two pixels down and right. The word is drawn on
        // its own canvas so the shine can touch only its pixels.
        Centred(c, fonts.bold, word, px, w * 0.5f + 2, h * 0.5f + 2, WithAlpha(Palette::ink, 0.8f), 2);
        Canvas text(w, h);
        Centred(text, fonts.bold, word, px, w * 0.5f, h * 0.5f, Palette::sand, 2);
        // The band moves from -0.2w to 1.2w across the eight cells, starting and ending clear of
        // the word; for w 350 that is -70 to 420.
        const float band = -0.2f * w + 1.4f * w * k / 7.0f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                Rgba p = text.Get(x, y);
                // Adding 0.5y slants the band, and the shine fades to 0 eighteen pixels from it.
                // Only pixels with some alpha are recoloured, and they keep that alpha, so the
                // shine never spills outside the letters.
                const float shine = std::max(0.0f, 1.0f - std::fabs(x - band + 0.5f * y) / 18.0f);
                if (p.a > 0)
                    text.Set(x, y, WithAlpha(Mix(p, Palette::foam, shine), p.a));
            }
        c.Draw(text, 0, 0);
        cells.push_back(std::move(c));
    }
    out.Save(AssembleSheet(cells, 4, 2), std::string(gameTextures) + file, "4 x 2");
}

using IconDraw = std::function<void(Canvas&, float cx, float cy, Rgba colour)>;

// A round button over its label; the normal look breathes over its cells, the hover look is lit.
Canvas RoundButton(const Fonts& fonts, const char* label, const IconDraw& icon, float glow, bool hover)
{
    Canvas c(100, 128);
    const float cx = 50, cy = 50;
    // The idle rim moves from teal towards seaGlass as glow rises; hover ignores glow and uses
    // sand.
    const Rgba rim = hover ? Palette::sand : Mix(Palette::teal, Palette::seaGlass, glow);
    const Rgba body = hover ? Palette::teal : Palette::deepTeal;
    // Three stacked discs of radius 42, 39 and 34, each drawn over the last, leave a 3-pixel
    // outline and a 5-pixel rim around the body.
    c.FillShape(
        All(c), [&](float x, float y) { return CircleDistance(x, y, cx, cy, 42); }, P::outline);
    c.FillShape(
        All(c), [&](float x, float y) { return CircleDistance(x, y, cx, cy, 39); }, rim);
    c.FillShape(
        All(c), [&](float x, float y) { return CircleDistance(x, y, cx, cy, 34); }, body);
    icon(c, cx, cy, hover ? Palette::sand : Palette::foam);
    // The label at y 112 sits below the disc, which ends at y 92, in the icon's colour.
    Centred(c, fonts.bold, label, 15, cx, 112, hover ? Palette::sand : Palette::foam, 1);
    return c;
}

void PlayIcon(Canvas& c, float cx, float cy, Rgba colour)
{
    // The -1 on the distance grows the triangle by one pixel.
    std::vector<Point> triangle{{cx - 10, cy - 15}, {cx + 16, cy}, {cx - 10, cy + 15}};
    c.FillShape(
        All(c), [&](float x, float y) { return PolygonDistance(x, y, triangle) - 1; }, colour);
}

void RestartIcon(Canvas& c, float cx, float cy, Rgba colour)
{
    // An open circle of radius 15 from -0.35 pi to 1.35 pi leaves a gap; the arrowhead goes at the
    // arc's first point.
    const std::vector<Point> arc = ArcPoints({cx, cy}, 15, -pi * 0.35f, pi * 1.35f, 24);
    c.FillShape(
        All(c), [&](float x, float y) { return PolylineDistance(x, y, arc, 2.8f); }, colour);
    const Point tip = arc.front();
    std::vector<Point> head{{tip.x - 8, tip.y - 6}, {tip.x + 7, tip.y - 6}, {tip.x + 1, tip.y + 8}};
    c.FillShape(
        All(c), [&](float x, float y) { return PolygonDistance(x, y, head); }, colour);
}

void HelpIcon(Canvas& c, float cx, float cy, Rgba colour)
{
    // The hook's arc is centred 6 above the middle; its last point starts the stem down to cy + 6,
    // and the dot sits at cy + 15.
    const std::vector<Point> hook = ArcPoints({cx, cy - 6}, 9, pi, pi * 2.4f, 20);
    c.FillShape(
        All(c), [&](float x, float y) { return PolylineDistance(x, y, hook, 3.0f); }, colour);
    c.FillShape(
        All(c),
        [&](float x, float y) {
            return SegmentDistance(x, y, hook.back(), {cx, cy + 6}, 3.0f);
        },
        colour);
    c.FillShape(
        All(c), [&](float x, float y) { return CircleDistance(x, y, cx, cy + 15, 3.4f); }, colour);
}

void QuitIcon(Canvas& c, float cx, float cy, Rgba colour)
{
    // Two crossing diagonals, each 22 pixels across, form the cross.
    c.FillShape(
        All(c),
        [&](float x, float y) {
            return SegmentDistance(x, y, {cx - 11, cy - 11}, {cx + 11, cy + 11}, 3.2f);
        },
        colour);
    c.FillShape(
        All(c),
        [&](float x, float y) {
            return SegmentDistance(x, y, {cx + 11, cy - 11}, {cx - 11, cy + 11}, 3.2f);
        },
        colour);
}

void MakeRoundButton(ImageWriter& out, const Fonts& fonts, const char* normalFile, const char* hoverFile,
                     const char* label, const IconDraw& icon)
{
    std::vector<Canvas> cells;
    for (int k = 0; k < 8; ++k)
    {
        // glow = 0.5 - 0.5 cos(pi k / 3.5) is 0 at cell 0, about 0.95 at cells 3 and 4 and back to
        // 0 at cell 7, so the rim brightens and dims once over the sheet.
        cells.push_back(RoundButton(fonts, label, icon, 0.5f - 0.5f * std::cos(pi * k / 3.5f), false));
    }
    out.Save(AssembleSheet(cells, 4, 2), std::string(gameTextures) + normalFile, "4 x 2");
    // The hover look is a single picture at full glow.
    out.Save(RoundButton(fonts, label, icon, 1.0f, true), std::string(gameTextures) + hoverFile);
}

// A wide plate with a word: Yes and No of the confirmation.
void MakeAnswer(ImageWriter& out, const Fonts& fonts, const char* file, const char* word, bool hover)
{
    Canvas c(192, 96);
    // Outer half-size 90 x 34 and inner 86 x 30 leave a 4-pixel border. Normal is a teal border
    // around deepTeal; hover moves both a step lighter, to sand around teal.
    c.FillShape(
        All(c), [](float x, float y) { return RoundBoxDistance(x, y, 96, 48, 90, 34, 16); },
        hover ? Palette::sand : Palette::teal);
    c.FillShape(
        All(c), [](float x, float y) { return RoundBoxDistance(x, y, 96, 48, 86, 30, 13); },
        hover ? Palette::teal : Palette::deepTeal);
    Centred(c, fonts.bold, word, 30, 96, 48, hover ? Palette::sand : Palette::foam, 2);
    out.Save(c, std::string(gameTextures) + file);
}

// The question on a dark card; the card settles in over the top row.
void MakeConfirmation(ImageWriter& out, const Fonts& fonts)
{
    std::vector<Canvas> cells;
    for (int k = 0; k < 9; ++k)
    {
        Canvas c(300, 125);
        // settle is EaseOut of 1/3, 2/3 and 1 for the first three cells; from cell 2 on it is
        // always EaseOut(1), so cells 2 to 8 are identical.
        const float settle = EaseOut(std::min(1.0f, (k + 1) / 3.0f));
        // The half-sizes grow from 85 to 100 percent of 140 x 58 as the card settles, and the
        // question fades in with the same value.
        const float hx = 140 * (0.85f + 0.15f * settle), hy = 58 * (0.85f + 0.15f * settle);
        c.FillShape(
            All(c), [&](float x, float y) { return RoundBoxDistance(x, y, 150, 62, hx, hy, 12); },
            Palette::teal);
        c.FillShape(
            All(c), [&](float x, float y) { return RoundBoxDistance(x, y, 150, 62, hx - 3, hy - 3, 10); },
            WithAlpha(Palette::ink, 0.95f));
        Centred(c, fonts.bold, "ARE YOU SURE?", 20, 150, 30, WithAlpha(Palette::sand, settle), 1);
        cells.push_back(std::move(c));
    }
    out.Save(AssembleSheet(cells, 3, 3), std::string(gameTextures) + "UI_PauseMenu_Quit2.png", "3 x 3");
}

void MakeMessage(ImageWriter& out, const Fonts& fonts, const char* file, const char* line, Rgba colour)
{
    Canvas c(550, 70);
    // The strip is inset 5 pixels from the sides and 3 from the top and bottom of the 550 x 70
    // picture.
    c.FillShape(
        All(c), [](float x, float y) { return RoundBoxDistance(x, y, 275, 35, 270, 32, 14); },
        WithAlpha(Palette::ink, 0.85f));
    Centred(c, fonts.bold, line, 26, 275, 35, colour, 1);
    out.Save(c, std::string(gameTextures) + file);
}
} // namespace

Canvas PauseTabletCell(const Fonts& fonts, float open, int lampsLit)
{
    Canvas c(250, 138);
    // The width goes from 30 to 100 percent of 120 and the height from nothing: at open 0.5, hx is
    // 78 and hy is 32.
    const float hx = 120.0f * (0.3f + 0.7f * open), hy = 64.0f * open;
    // Below about open 0.008 the frame would be under a pixel tall, so the cell is left empty.
    if (hy <= 0.5f)
    {
        return c;
    }
    // The outer frame is one pixel taller than hy. The screen is inset 6 across and 5 down, and
    // its colour moves from ink to deepTeal as the tablet opens.
    c.FillShape(
        All(c), [&](float x, float y) { return RoundBoxDistance(x, y, 125, 69, hx, hy + 1, 8); },
        Hex(0x2B3540));
    c.FillShape(
        All(c), [&](float x, float y) { return RoundBoxDistance(x, y, 125, 69, hx - 6, hy - 5, 5); },
        Mix(Palette::ink, Palette::deepTeal, open));
    // The header bar comes up with the frame: a name plate and three lamps that light one by one, so the
    // opening reads as the tablet starting up.
    const float shown = SmoothStep(0.35f, 0.7f, open);
    // shown is 0 up to open 0.35, so only the frame is drawn, and reaches 1 from 0.7.
    if (shown <= 0.0f)
    {
        return c;
    }
    // The 15-pixel bar sits 3 below the screen's top and 4 in from its sides, so it follows the
    // screen as it grows.
    const float top = 69 - (hy - 5) + 3, bar = 15, left = 125 - (hx - 6) + 4, right = 125 + (hx - 6) - 4;
    c.FillShape(
        All(c),
        [&](float x, float y)
        {
            return RoundBoxDistance(x, y, (left + right) * 0.5f, top + bar * 0.5f, (right - left) * 0.5f,
                                    bar * 0.5f, 3);
        },
        WithAlpha(Palette::teal, shown));
    // The name is centred 35 percent along the bar, which keeps the right end free for the lamps.
    Centred(c, fonts.bold, "TIDEWELL LAB", 10, left + (right - left) * 0.35f, top + bar * 0.5f,
            WithAlpha(Palette::sand, shown), 1);
    for (int lamp = 0; lamp < 3; ++lamp)
    {
        // Lamps are 10 pixels apart and end 8 from the bar's right: lamp 0 at right - 28, lamp 2
        // at right - 8. Indices below lampsLit are warm, so lampsLit 2 lights the two left lamps.
        const float lx = right - 8 - 10 * (2 - lamp), ly = top + bar * 0.5f;
        const Rgba colour = lamp < lampsLit ? Palette::warm : Palette::deepTeal;
        c.FillShape(
            All(c), [&](float x, float y) { return CircleDistance(x, y, lx, ly, 3.2f); },
            WithAlpha(colour, shown));
    }
    return c;
}

void MakePauseTablet(ImageWriter& out, const Fonts& fonts)
{
    MakeClose(out, fonts);
    MakeHeader(out, fonts, "UI_PauseMenu_Header_Paused.png", "PAUSED", 350, 100);
    MakeHeader(out, fonts, "UI_PauseMenu_Header_Howtoplay.png", "HOW TO PLAY", 330, 90);
    MakeRoundButton(out, fonts, "UI_PauseMenu_Button_Resume2.png", "UI_Resume_hover2.png", "RESUME",
                    PlayIcon);
    MakeRoundButton(out, fonts, "UI_PauseMenu_Button_Restart2.png", "UI_Restart_hover2.png", "RESTART",
                    RestartIcon);
    MakeRoundButton(out, fonts, "UI_PauseMenu_Button_Help2.png", "UI_Help_hover2.png", "HELP", HelpIcon);
    MakeRoundButton(out, fonts, "UI_PauseMenu_Button_Quit2.png", "UI_Quit_hover2.png", "QUIT", QuitIcon);
    MakeAnswer(out, fonts, "UI_Quit_Yes.png", "YES", false);
    MakeAnswer(out, fonts, "UI_Quit_Yes_hover.png", "YES", true);
    MakeAnswer(out, fonts, "UI_Quit_No.png", "NO", false);
    MakeAnswer(out, fonts, "UI_Quit_No_hover.png", "NO", true);
    MakeConfirmation(out, fonts);
    MakeMessage(out, fonts, "UI_Text_DeathMessage.png", "TRY AGAIN!  PRESS ANY KEY", Palette::warm);
    MakeMessage(out, fonts, "UI_Text_ClearMessage.png", "ALL CLEAR!  PRESS ESC", Palette::sand);
}
} // namespace GenImages
