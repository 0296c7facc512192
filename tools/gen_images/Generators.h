// The image families the game loads; each writes its files through the writer.
#pragma once
#include "tools/gen_images/ImageWriter.h"
#include "tools/gen_images/TextRenderer.h"

namespace GenImages
{
struct Fonts
{
    TextRenderer bold;
    TextRenderer regular;
};

void MakeEngineImages(ImageWriter& out, const Fonts& fonts);
void MakeFontSheet(ImageWriter& out, const Fonts& fonts);
void MakeTilesets(ImageWriter& out);
void MakeLogos(ImageWriter& out, const Fonts& fonts);
void MakeScreens(ImageWriter& out, const Fonts& fonts);
void MakeMenuPanels(ImageWriter& out, const Fonts& fonts);
void MakeLevelProps(ImageWriter& out);
// Switches, doors, crates, box spawners, crumbling platforms, checkpoints, exits and player spawners.
void MakeObjectProps(ImageWriter& out);
// Fire, fan, vent, grille, the gas trap and the saw blade.
void MakeHazardProps(ImageWriter& out);
// The player's solid form ("Character_*.png") and its effects and key prompts.
void MakeCharacter(ImageWriter& out);
void MakePlayerEffects(ImageWriter& out, const Fonts& fonts);
// The player's liquid form ("Liquid_*.png") and the gas form's puff and eyes.
void MakeFluidForms(ImageWriter& out);
// The enemies' sheets and effects, the bullet and the alert icon.
void MakeEnemies(ImageWriter& out);
// The matter-state bar: form badges, key plates, the gas gauge and its frame.
void MakeStateBar(ImageWriter& out, const Fonts& fonts);
// The pause tablet's closing, headers, buttons, confirmation and messages.
void MakePauseTablet(ImageWriter& out, const Fonts& fonts);
// One cell of the tablet unfolding (open 0 a slit, 1 the full frame) with its header bar and how many of
// the bar's three lamps are lit; the opening and the closing sheets share it.
Canvas PauseTabletCell(const Fonts& fonts, float open, int lampsLit);
// The dialogue's text box, the scientist's portrait and the Enter prompt.
void MakeDialogueArt(ImageWriter& out, const Fonts& fonts);
// The cut scene's five slides ("CutScenes/CutScene_0N_*.png") and the end-game scientist's six sheets.
void MakeCutScenes(ImageWriter& out);
void MakeScientist(ImageWriter& out);

// Shared colours of the game's art.
namespace Palette
{
inline const Rgba navy = Hex(0x0B1C2C);
inline const Rgba deepTeal = Hex(0x0F3A44);
inline const Rgba teal = Hex(0x1F6F73);
inline const Rgba seaGlass = Hex(0x5FB3A6);
inline const Rgba foam = Hex(0xD8F0E6);
inline const Rgba sand = Hex(0xE2C792);
inline const Rgba moss = Hex(0x6E8B3D);
inline const Rgba warm = Hex(0xF2A65A);
inline const Rgba ink = Hex(0x10161C);
} // namespace Palette
} // namespace GenImages
