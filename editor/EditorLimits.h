#pragma once
#include <cstddef>

// Grid sizes the editor takes: bigger grids take more entities than it can keep in memory.
struct EditorLimits
{
    static constexpr float kCellSize = 35.0f;
    static constexpr int kMaxGridSide = 500;
    static constexpr int kMaxGridCells = 40000;
    // Far more than the largest grid's text; a larger file is refused unread.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
};
