#pragma once
#include "engine/core/IObject.h"

namespace KestrelEngine
{
// One row of a sprite sheet as its animation plays it. Made by SpriteAnim::SetAnimation through the
// factory, which keeps it until exit.
struct VariantInfo : public IObject
{
    int frames = 0;
    // Rows one animation covers, walking down from its first row; 1 or less is a single row.
    int variantsSpanned = 1;
    bool loop = false;
    // A non-looping animation reached its last frame on this row (or has no frame time at all).
    bool finished = false;
};
} // namespace KestrelEngine
