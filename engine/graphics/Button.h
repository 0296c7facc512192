#pragma once
#include "engine/core/IObject.h"
#include "engine/math/Vec3.h"
#include <array>
#include <string>

namespace KestrelEngine
{
class GameObject;
class SpriteAnim;

// A clickable screen-space rectangle drawn as three stacked quads: normal, pressed, hovered. The owner
// calls Update each frame and reads (and clears) clicked. Positions are pixels from the window
// centre, y up.
class Button : public IObject
{
public:
    enum Look
    {
        Normal = 0,
        Pressed = 1,
        Hovered = 2
    };

    // The three quads belong to the entity manager and outlive the button.
    Button(float width, float height);

    // fileName is relative to the game texture folder. Configure the returned animation (usually a
    // still cell with SetAnimation).
    SpriteAnim* SetTexture(int index, const std::string& fileName);
    void SetPosition(float x, float y);
    // The quads sort by their depth offset + depth.
    void SetDepth(float depth);
    void SetActive(bool flag);
    // Rebuilds the quads' matrices now (a move otherwise shows after their own update).
    void RefreshTransforms();
    // Tests the mouse against the rectangle, latches a click and shows one look.
    void Update();
    // The same with the mouse (centred, y up) and the left button given.
    void Update(const Vec3& mouse, bool leftDown);

    bool pressed = false;
    bool clicked = false;
    bool hovered = false;
    bool active = false;
    std::array<GameObject*, 3> stateObjects{};
    float width = 0.0f;
    float height = 0.0f;
    // Kept by the owner: its hover sound was played for the current hover.
    bool hoverLatch = false;
    // The left button as the previous Update saw it, and whether its current press began over the
    // button.
    bool leftWasDown = false;
    bool pressBegunOver = false;
};
} // namespace KestrelEngine
