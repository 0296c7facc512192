// The play keys the how-to-play picture lists and where it draws them. README's "How to play" table names
// the same keys (name is the table's wording, cap the word on the key plate).
#pragma once

namespace GenImages
{
struct HelpKey
{
    const char* name;
    const char* cap;
    const char* action;
};

inline constexpr HelpKey helpKeys[] = {
    {"Left, Right", "LEFT RIGHT", "walk, drift as gas"},
    {"Space", "SPACE", "jump"},
    {"Down", "DOWN", "look down"},
    {"A, S, D", "A  S  D", "solid, liquid, gas"},
    {"Up", "UP", "grab crate, lever, vent"},
    {"F", "F", "shove a crate"},
    {"Left Shift", "L SHIFT", "spit ice, freeze crate"},
    {"Return", "RETURN", "next dialogue line"},
    {"Esc", "ESC", "pause"},
    {"F11", "F11", "full screen"},
};
inline constexpr int helpKeyCount = sizeof(helpKeys) / sizeof(helpKeys[0]);

// One cell of the picture; it is drawn at this size on screen, so the text stays legible.
inline constexpr int helpCellWidth = 600;
inline constexpr int helpCellHeight = 250;
// Two columns of plates: the plates end at capRight, the action starts after them.
inline constexpr int helpRows = (helpKeyCount + 1) / 2;
inline constexpr float helpColumnWidth = helpCellWidth / 2.0f;
inline constexpr float helpPlateWidth = 104.0f;
inline constexpr float helpPlateHeight = 34.0f;

struct HelpPlate
{
    float left, top, right, bottom; // cell pixels, y down
};

inline constexpr HelpPlate HelpPlateOf(int index)
{
    const float rowHeight = static_cast<float>(helpCellHeight) / helpRows;
    const float left = (index / helpRows) * helpColumnWidth + 6.0f;
    const float centreY = (index % helpRows + 0.5f) * rowHeight;
    return {left, centreY - helpPlateHeight * 0.5f, left + helpPlateWidth, centreY + helpPlateHeight * 0.5f};
}
} // namespace GenImages
