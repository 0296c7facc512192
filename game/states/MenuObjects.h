#pragma once
#include "engine/math/Vec3.h"
#include <string>

namespace KestrelEngine
{
class Button;
class GameObject;
} // namespace KestrelEngine

// How a screen-space quad of the menu level looks and where it sits.
struct ScreenQuadLook
{
    std::string texture;
    int frames = 1;
    int variants = 1;
    float secondsPerFrame = 0.0f;
    bool loop = false;
    int variantsPerAnimation = -1;
    int framesOverride = -1;
    KestrelEngine::Vec3 scale;
    KestrelEngine::Vec3 position;
    // Sort key of its own: screen objects keep their place in the draw order whatever their z.
    float depth = 0.0f;
    bool active = false;
};

// The textures of a button's three looks (normal, pressed, hovered), under the game texture folder.
struct ButtonLooks
{
    std::string normal;
    std::string pressed;
    std::string hovered;
};

// A screen quad with its animation, owned by the entity manager.
KestrelEngine::GameObject* MakeScreenQuad(const ScreenQuadLook& look);
// A hidden button at (x, y) drawn at the given depth. Animated buttons play their normal and pressed
// looks as 5-frame strips.
KestrelEngine::Button* MakeMenuButton(float width, float height, const ButtonLooks& looks, bool animated,
                                      float x, float y, float depth);
