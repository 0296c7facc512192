// "FenwrightFont.png": the dialogue font, one row of 53 cells of 22 x 22 pixels (the glyph quad's size,
// so glyphs show 1:1), white on transparent. Columns: 'A'-'Z' 0-25, '1'-'9' 26-34, '0' 35, '!' 36,
// '?' 37, ',' 38, '.' 39, '"' 40, ':' 41, apostrophe 52; columns 42-51 are spare glyphs the game does
// not map. Every glyph is centred across its cell and all share one baseline, with the capital height
// centred in the cell, so punctuation sits where it belongs in a line. Letters are narrowed so that
// they fit the 17 pixel advance.
#include "tools/gen_images/Generators.h"

#include <cmath>
#include <string>

namespace GenImages
{
void MakeFontSheet(ImageWriter& out, const Fonts& fonts)
{
    const int cell = 22;
    const int columns = 53;
    std::string order(columns, ' ');
    for (int i = 0; i < 26; ++i)
        order[i] = static_cast<char>('A' + i);
    for (int i = 0; i < 9; ++i)
        order[26 + i] = static_cast<char>('1' + i);
    const std::string rest = "0!?,.\":-()/+=;&%#";
    for (size_t i = 0; i < rest.size(); ++i)
        order[35 + i] = rest[i];
    order[52] = '\'';

    const float pixelHeight = 22.0f;
    const float xScale = 0.86f;
    float cap = fonts.bold.CapHeight(pixelHeight);
    int baseline = static_cast<int>(std::lround((cell + cap) * 0.5f));
    Canvas sheet(cell * columns, cell);
    for (int col = 0; col < columns; ++col)
    {
        int ox = 0, oy = 0;
        Canvas glyph =
            fonts.bold.RenderGlyph(static_cast<unsigned char>(order[col]), pixelHeight, xScale, ox, oy);
        int x = col * cell + (cell - glyph.Width()) / 2;
        int y = baseline + oy;
        if (y < 0)
            y = 0;
        if (y + glyph.Height() > cell)
            y = cell - glyph.Height();
        sheet.Draw(glyph, x, y);
    }
    out.Save(sheet, std::string(gameTextures) + "FenwrightFont.png", "53 x 1");
}
} // namespace GenImages
