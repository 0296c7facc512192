#pragma once

// Grid sizes the editor takes: bigger grids take more entities than it can keep in memory.
struct EditorLimits
{
    static constexpr float kCellSize = 35.0f;
    static constexpr int kMaxGridSide = 500;
    static constexpr int kMaxGridCells = 40000;
};
