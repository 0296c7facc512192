/*
 * Sets up the game's single-row glyph sheet and maps each supported character to its column on it.
 */
#include "game/ui/ZelFont.h"
#include "engine/graphics/SpriteAnim.h"
#include <string>

using namespace KestrelEngine;

ZelFont::ZelFont()
    : CustomFont("FenwrightFont.png", Vec3(kGlyphSize, kGlyphSize, 0.0f), Vec3(kExtraAdvance, kLineGap, 0.0f))
{
    ZelFont::SetupSheet();
    ZelFont::BuildGlyphMap();
}

void ZelFont::SetupSheet()
{
    SpriteAnim* anim = QuadAnimation();
    anim->SetAnimation(53, 1, 0.0f, anim->loop, -1, -1);
}

void ZelFont::BuildGlyphMap()
{
    int column = 0;
    // Letters fill columns 0 to 25, and the digits 1 to 9 fill columns 26 to 34.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        glyphMap[letter] = {column++, 0};
    }
    for (char digit = '1'; digit <= '9'; ++digit)
    {
        glyphMap[digit] = {column++, 0};
    }
    // Zero comes after nine on the sheet, then the marks; columns 42 to 51 are blank.
    for (char mark : std::string("0!?,.\":"))
    {
        glyphMap[mark] = {column++, 0};
    }
    // The apostrophe sits alone in the last column, 52.
    glyphMap['\''] = {52, 0};
}
