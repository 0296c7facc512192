// Drawing of single 32 x 32 tiles in a sheet's colour theme: ground pieces with their edges, platforms,
// pillars, walls, water, decorations, hazards and background fills.
#pragma once
#include "tools/gen_images/Canvas.h"

#include <cstdint>

namespace GenImages
{
enum class TileKind
{
    Shore,
    Cave,
    Metal
};

struct TileTheme
{
    TileKind kind;
    Rgba body[4];   // ground fill, dark to light
    Rgba top[3];    // top edge (moss, lichen or hazard paint), dark to light
    Rgba wall[4];   // walls and backgrounds, dark to light
    Rgba water[4];  // deep to bright
    Rgba accent[3]; // warm, second, light
    Rgba outline;
};

// Every tile type of one 8 x 8 block, in reading order of the block image (top row first).
enum class Tile
{
    GroundTopLeft,
    GroundTop,
    GroundTopRight,
    PillarTop,
    PlatformLeft,
    PlatformMiddle,
    PlatformRight,
    PlatformSingle,
    GroundLeft,
    GroundCentre,
    GroundRight,
    PillarMiddle,
    InnerTopLeft,
    InnerTopRight,
    InnerBottomLeft,
    InnerBottomRight,
    GroundBottomLeft,
    GroundBottom,
    GroundBottomRight,
    PillarBottom,
    BlockSingle,
    StripLeft,
    StripMiddle,
    StripRight,
    WallBricks,
    WallStones,
    WallWindow,
    WallCracked,
    WallPlain,
    PipeHorizontal,
    PipeVertical,
    PipeElbow,
    WaterTopA,
    WaterTopB,
    WaterBodyA,
    WaterBodyB,
    WaterDeep,
    WaterBubbles,
    FallTop,
    FallBody,
    Tuft,
    Flower,
    Rock,
    Bush,
    Crate,
    Sign,
    Lamp,
    Chain,
    BollardsUp,
    BollardsDown,
    Ladder,
    Fence,
    Vines,
    Stalactite,
    Barrel,
    Grate,
    BackDark,
    BackGradient,
    BackBricks,
    BackSpecks,
    BeamHorizontal,
    BeamVertical,
    ArrowPlate,
    Empty,
    Count
};

inline constexpr int tilePixels = 32;

// One tile. overgrowth (0..1) adds moss and plants; seed varies the details.
Canvas DrawTile(Tile tile, const TileTheme& theme, float overgrowth, uint32_t seed);
} // namespace GenImages
