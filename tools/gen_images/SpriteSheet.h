// Lays animation frames out as a sprite sheet the way the game plays them: the first frame in the
// top-left cell, frames left to right, rows from the top of the image downwards.
#pragma once
#include "tools/gen_images/Canvas.h"

#include <vector>

namespace GenImages
{
Canvas AssembleSheet(const std::vector<Canvas>& frames, int columns, int rows);
} // namespace GenImages
