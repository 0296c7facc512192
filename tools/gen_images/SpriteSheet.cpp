// Sprite-sheet layout.
#include "tools/gen_images/SpriteSheet.h"

namespace GenImages
{
Canvas AssembleSheet(const std::vector<Canvas>& frames, int columns, int rows)
{
    // Cell size comes from the first frame. An empty list gives 1 x 1 cells. Frames beyond columns
    // * rows are dropped, and frame k goes to column k % columns, row k / columns.
    int cw = frames.empty() ? 1 : frames[0].Width();
    int ch = frames.empty() ? 1 : frames[0].Height();
    Canvas sheet(cw * columns, ch * rows);
    for (size_t k = 0; k < frames.size() && k < static_cast<size_t>(columns * rows); ++k)
        sheet.Copy(frames[k], static_cast<int>(k % columns) * cw, static_cast<int>(k / columns) * ch);
    return sheet;
}
} // namespace GenImages
