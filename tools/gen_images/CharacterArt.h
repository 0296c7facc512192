// The player character: its shared palette (the liquid and gas forms use the same eyes and outline) and
// the posable solid form every "Character_*.png" sheet is drawn from. Cells are 150 x 100 pixels, the size
// the game draws the body quad at, with the feet on the bottom edge and the character facing right.
#pragma once
#include "tools/gen_images/Canvas.h"

namespace GenImages
{
namespace CharacterPalette
{
inline const Rgba outline = Hex(0x10202A);
inline const Rgba eyeWhite = Hex(0xF6FBFF);
inline const Rgba pupil = Hex(0x0E1A22);
inline const Rgba iceLight = Hex(0xD4F4F6);
inline const Rgba ice = Hex(0x86CCD6);
inline const Rgba iceShade = Hex(0x3F8FA0);
inline const Rgba iceDeep = Hex(0x2A6577);
inline const Rgba frost = Hex(0xEAFBFF);
inline const Rgba water = Hex(0x3E9BD0);
inline const Rgba steam = Hex(0xE6EEF2);
inline const Rgba cheek = Hex(0xF08A8A);
} // namespace CharacterPalette

inline constexpr int characterCellWidth = 150;
inline constexpr int characterCellHeight = 100;

// One drawing of the solid form. Offsets in pixels (y down), angles in radians (0 = arm hanging down,
// positive = swung forward, toward the facing).
struct SolidPose
{
    float dx = 0, dy = 0; // body offset
    float stretchX = 1, stretchY = 1;
    float lean = 0;                // forward lean (shear per pixel of height)
    float lookX = 0.6f, lookY = 0; // pupils, -1..1
    float eyeShift = 0;            // eyes across the face: 0 facing right, -1 facing left
    float lids = 0;                // 0 open, 1 closed
    float frontLegLift = 0, backLegLift = 0, frontLegX = 0, backLegX = 0;
    float frontArm = 0.15f, backArm = -0.15f, armLength = 20;
    float crack = 0;      // 0..1 cracks over the body
    float shatter = 0;    // 0..1 the body flies apart and fades
    float frostGlow = 0;  // 0..1 frost burst around the hands
    float tablet = 0;     // 0..1 tablet raised in front
    float speedLines = 0; // 0..1 slide streaks behind
    float alpha = 1;
    bool smile = false;
};

Canvas DrawSolid(const SolidPose& pose);
} // namespace GenImages
