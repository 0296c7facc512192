// Generates every image the game and the editor load, under the Resources folder given as argument:
// engine images (white quad, disc, outline, cursor, audio credit), the bitmap font, the tilesets, the
// splash logos, the loading picture, the animated title screen, the character portrait, the
// menu level's panels and buttons and the level props. Output is
// the same bytes on every run.
#include "tools/gen_images/Generators.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: gen_images <Resources folder>\n");
        return 2;
    }
    GenImages::Fonts fonts;
    std::string error;
    const std::string fontFolder = "/usr/share/fonts/truetype/dejavu/";
    if (!fonts.bold.Load(fontFolder + "DejaVuSans-Bold.ttf", error) ||
        !fonts.regular.Load(fontFolder + "DejaVuSans.ttf", error))
    {
        std::fprintf(stderr, "gen_images: error: %s\n", error.c_str());
        return 1;
    }
    GenImages::ImageWriter out(argv[1]);
    GenImages::MakeEngineImages(out, fonts);
    GenImages::MakeFontSheet(out, fonts);
    GenImages::MakeTilesets(out);
    GenImages::MakeLogos(out, fonts);
    GenImages::MakeScreens(out, fonts);
    GenImages::MakeMenuPanels(out, fonts);
    GenImages::MakeLevelProps(out);
    GenImages::MakeObjectProps(out);
    GenImages::MakeHazardProps(out);
    GenImages::MakeCharacter(out);
    GenImages::MakePlayerEffects(out, fonts);
    GenImages::MakeFluidForms(out);
    GenImages::MakeEnemies(out);
    GenImages::MakeStateBar(out, fonts);
    GenImages::MakePauseTablet(out, fonts);
    GenImages::MakeDialogueArt(out, fonts);
    GenImages::MakeCutScenes(out);
    GenImages::MakeScientist(out);
    if (out.Failures() > 0)
    {
        std::fprintf(stderr, "gen_images: %d image(s) failed\n", out.Failures());
        return 1;
    }
    return 0;
}
