// The in-game menu of the menu level: the dark panel behind the four buttons ("UI_MainMenu_Black
// Background.png"), the four buttons Start, How to play, Credits and Quit (normal and click looks are
// 5-frame strips, the hover look a still), the Home button's three looks, the tablet that opens behind
// the pages ("UI_PauseMenu_Open.png", 4 x 2 cells), the how-to-play page (4 x 2 cells: the keys light up
// in turn), the credits (1 x 10 cells, one page per row) and the menu's hint line under them.
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/HelpKeys.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
constexpr float pi = 3.14159265f;

// Text centred on (cx, cy), by its capitals.
void Centred(Canvas& c, const TextRenderer& font, const std::string& text, float px, float cx, float cy,
             Rgba colour)
{
    Canvas mask = font.RenderLine(text, px, 1.0f);
    int left = static_cast<int>(std::lround(cx - mask.Width() * 0.5f));
    int top = static_cast<int>(std::lround(cy + font.CapHeight(px) * 0.5f - font.Ascent(px)));
    c.Draw(mask, left, top, colour);
}

// A rounded plate with a rim, filling the canvas less a margin.
void Plate(Canvas& c, float margin, float radius, Rgba body, Rgba rim)
{
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float cx = w * 0.5f, cy = h * 0.5f, hx = cx - margin, hy = cy - margin;
    c.FillShape(
        {0, 0, w, h}, [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, hx, hy, radius); }, rim);
    c.FillShape(
        {0, 0, w, h},
        [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, hx - 3, hy - 3, radius - 2); }, body);
}

enum class ButtonLook
{
    Normal,
    Click,
    Hover
};

// One cell of a menu button: the label on a plate; a click sinks and brightens over its frames, the
// normal look breathes a little.
Canvas MenuButtonCell(const Fonts& fonts, const std::string& label, ButtonLook look, int frame, int frames)
{
    Canvas c(192, 64);
    const float t = frames > 1 ? static_cast<float>(frame) / (frames - 1) : 0.0f;
    Rgba body = Palette::deepTeal;
    Rgba rim = Palette::teal;
    Rgba text = Palette::foam;
    float sink = 0.0f;
    if (look == ButtonLook::Hover)
    {
        body = Palette::teal;
        rim = Palette::sand;
    }
    else if (look == ButtonLook::Click)
    {
        body = Mix(Palette::teal, Palette::seaGlass, t);
        rim = Palette::warm;
        text = Palette::ink;
        sink = 2.0f * std::sin(pi * t);
    }
    else
    {
        rim = Mix(Palette::teal, Palette::seaGlass, 0.5f - 0.5f * std::cos(2 * pi * t));
    }
    Plate(c, 4, 12, body, rim);
    Centred(c, fonts.bold, label, 24, 96, 32 + sink, text);
    return c;
}

void MakeMenuButton(ImageWriter& out, const Fonts& fonts, const std::string& file, const std::string& label)
{
    const int frames = 5;
    for (ButtonLook look : {ButtonLook::Normal, ButtonLook::Click})
    {
        std::vector<Canvas> cells;
        for (int k = 0; k < frames; ++k)
        {
            cells.push_back(MenuButtonCell(fonts, label, look, k, frames));
        }
        const char* suffix = look == ButtonLook::Normal ? "_normal.png" : "_click.png";
        out.Save(AssembleSheet(cells, frames, 1), std::string(gameTextures) + file + suffix, "5 x 1");
    }
    out.Save(MenuButtonCell(fonts, label, ButtonLook::Hover, 0, 1),
             std::string(gameTextures) + file + "_hover.png");
}

void MakeHomeButton(ImageWriter& out, const Fonts& fonts)
{
    struct Look
    {
        const char* file;
        Rgba body, rim, text;
    };
    const Look looks[] = {
        {"UI_PauseMenu_HomeButton2.png", Palette::deepTeal, Palette::teal, Palette::foam},
        {"UI_PauseMenu_HomeButtonPressed.png", Palette::seaGlass, Palette::warm, Palette::ink},
        {"UI_PauseMenu_HomeButton1.png", Palette::teal, Palette::sand, Palette::foam},
    };
    for (const Look& look : looks)
    {
        Canvas c(200, 100);
        Plate(c, 6, 18, look.body, look.rim);
        // A little house over the word.
        std::vector<Point> roof{{100, 18}, {122, 38}, {78, 38}};
        c.FillShape(
            {70, 10, 130, 60}, [&](float x, float y) { return PolygonDistance(x, y, roof); }, look.text);
        c.FillShape(
            {70, 10, 130, 60}, [&](float x, float y) { return RoundBoxDistance(x, y, 100, 44, 14, 8, 1); },
            look.text);
        Centred(c, fonts.bold, "HOME", 20, 100, 72, look.text);
        out.Save(c, std::string(gameTextures) + look.file);
    }
}

void MakeBlackBackground(ImageWriter& out)
{
    Canvas c(225, 336);
    Plate(c, 2, 16, WithAlpha(Palette::ink, 0.82f), WithAlpha(Palette::teal, 0.9f));
    out.Save(c, std::string(gameTextures) + "UI_MainMenu_BlackBackground.png");
}

// The tablet unfolds over eight cells: it grows from a slit to the full frame, its header coming up.
void MakeTablet(ImageWriter& out, const Fonts& fonts)
{
    std::vector<Canvas> cells;
    for (int k = 0; k < 8; ++k)
    {
        // The header's lamps light over the last three cells.
        cells.push_back(PauseTabletCell(fonts, EaseOut(static_cast<float>(k + 1) / 8), std::max(0, k - 4)));
    }
    out.Save(AssembleSheet(cells, 4, 2), std::string(gameTextures) + "UI_PauseMenu_Open.png", "4 x 2");
}

// Every play key on a plate with what it does, two columns; the plates light up in turn.
void MakeHowToPlay(ImageWriter& out, const Fonts& fonts)
{
    const int frames = 8;
    std::vector<Canvas> cells;
    for (int k = 0; k < frames; ++k)
    {
        Canvas c(helpCellWidth, helpCellHeight);
        for (int i = 0; i < helpKeyCount; ++i)
        {
            const HelpPlate plate = HelpPlateOf(i);
            const float cx = (plate.left + plate.right) * 0.5f, cy = (plate.top + plate.bottom) * 0.5f;
            const float hx = (plate.right - plate.left) * 0.5f, hy = (plate.bottom - plate.top) * 0.5f;
            const bool lit = i % frames == k;
            c.FillShape(
                {plate.left - 2, plate.top - 2, plate.right + 2, plate.bottom + 2},
                [&](float px, float py) { return RoundBoxDistance(px, py, cx, cy, hx, hy, 6); },
                lit ? Palette::warm : Palette::teal);
            Centred(c, fonts.bold, helpKeys[i].cap, 15, cx, cy, Palette::ink);
            Canvas label = fonts.regular.RenderLine(helpKeys[i].action, 17);
            c.Draw(label, static_cast<int>(plate.right + 10),
                   static_cast<int>(cy + fonts.regular.CapHeight(17) * 0.5f - fonts.regular.Ascent(17)),
                   Palette::foam);
        }
        cells.push_back(std::move(c));
    }
    out.Save(AssembleSheet(cells, 4, 2), std::string(gameTextures) + "UI_PauseMenu_HowToPlay.png", "4 x 2");
}

// The credits read the same in the menu and at the end of the game: the pages carry no controls (the
// menu shows its own hints under them).
void MakeCredits(ImageWriter& out, const Fonts& fonts)
{
    struct Page
    {
        const char* title;
        const char* line1;
        const char* line2;
    };
    // The team's roles, not its people; the top row is the first page shown.
    const Page pages[10] = {
        {"TIDEWELL", "made by the Tidewell team", ""},
        {"GAME DESIGN", "the design team", "three states of water"},
        {"LEVEL DESIGN", "the level team", "tile layers and archetypes"},
        {"ENGINE", "the engine programmers", "KestrelEngine in C++20"},
        {"GAMEPLAY", "the gameplay programmers", "forms, switches and vents"},
        {"ENEMY AI", "the AI programmers", "behaviour trees from text"},
        {"ART", "the art team", "every picture drawn by code"},
        {"SOUND", "the sound team", "every sound synthesised"},
        {"QUALITY", "the test team", "every level stepped in tests"},
        {"THANK YOU", "for playing", ""},
    };
    std::vector<Canvas> cells;
    for (const Page& page : pages)
    {
        Canvas c(400, 220);
        Centred(c, fonts.bold, page.title, 30, 200, 60, Palette::sand);
        Centred(c, fonts.regular, page.line1, 18, 200, 120, Palette::foam);
        if (*page.line2 != '\0')
        {
            Centred(c, fonts.regular, page.line2, 18, 200, 150, Palette::seaGlass);
        }
        cells.push_back(std::move(c));
    }
    out.Save(AssembleSheet(cells, 1, 10), std::string(gameTextures) + "UI_Credits.png", "1 x 10");
}

// The menu's line under the credits: which click turns which way.
void MakeCreditsHints(ImageWriter& out, const Fonts& fonts)
{
    Canvas c(600, 40);
    Centred(c, fonts.bold, "LEFT CLICK: NEXT PAGE     RIGHT CLICK: BACK", 17, 300, 20, Palette::seaGlass);
    out.Save(c, std::string(gameTextures) + "UI_Credits_Hints.png");
}
} // namespace

void MakeMenuPanels(ImageWriter& out, const Fonts& fonts)
{
    MakeBlackBackground(out);
    MakeMenuButton(out, fonts, "UI_MainMenu_Start", "START");
    MakeMenuButton(out, fonts, "UI_MainMenu_HowToPlay", "HOW TO PLAY");
    MakeMenuButton(out, fonts, "UI_MainMenu_Credits", "CREDITS");
    MakeMenuButton(out, fonts, "UI_MainMenu_Quit", "QUIT");
    MakeHomeButton(out, fonts);
    MakeTablet(out, fonts);
    MakeHowToPlay(out, fonts);
    MakeCredits(out, fonts);
    MakeCreditsHints(out, fonts);
}
} // namespace GenImages
