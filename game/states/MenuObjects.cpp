/*
 * Builds the menu level's screen objects from plain descriptions. A screen quad gets a quad mesh,
 * a texture from the game texture folder, a sprite animation on that mesh, a fixed draw depth and
 * its placement. A button gets its three textures, optional 5-frame strips, a depth and a
 * position. Both are created through the factory and have their transforms refreshed before they
 * are returned. The button comes back inactive, for the caller to show.
 */
#include "game/states/MenuObjects.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Button.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"

using namespace KestrelEngine;

namespace
{
constexpr int kButtonFrames = 5;
constexpr float kButtonSecondsPerFrame = 0.1f;
} // namespace

GameObject* MakeScreenQuad(const ScreenQuadLook& look)
{
    GameObject* object = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    Mesh* mesh = object->GetComponent<Mesh>();
    mesh->BuildQuad();
    mesh->SetTexture(GamePath(GameKey::TextureFolder) + look.texture, kGlNearest);
    SpriteAnim* anim = object->AddComponent<SpriteAnim>();
    anim->linkedMesh = mesh;
    anim->SetAnimation(look.frames, look.variants, look.secondsPerFrame, look.loop, look.variantsPerAnimation,
                       look.framesOverride);
    object->fixedDepth = look.depth;
    // Sorting reads through depthRef, so pointing it at the object's own fixedDepth makes
    // look.depth the sort key.
    object->depthRef = &object->fixedDepth;
    Transform* transform = object->GetComponent<Transform>();
    transform->scale = look.scale;
    transform->position = look.position;
    object->SetActive(look.active);
    object->RefreshTransform();
    return object;
}

Button* MakeMenuButton(float width, float height, const ButtonLooks& looks, bool animated, float x, float y,
                       float depth)
{
    Button* button = Factory::GetInstance()->Create<Button>(width, height);
    SpriteAnim* normal = button->SetTexture(Button::Normal, looks.normal);
    SpriteAnim* pressed = button->SetTexture(Button::Pressed, looks.pressed);
    button->SetTexture(Button::Hovered, looks.hovered);
    if (animated)
    {
        // Only the normal and pressed looks get the strip (5 frames at 0.1 s, no loop); the
        // hovered look is left as SetTexture made it. The -1 arguments match the ScreenQuadLook
        // defaults.
        pressed->SetAnimation(kButtonFrames, 1, kButtonSecondsPerFrame, false, -1, -1);
        normal->SetAnimation(kButtonFrames, 1, kButtonSecondsPerFrame, false, -1, -1);
    }
    button->SetDepth(depth);
    button->SetPosition(x, y);
    button->SetActive(false);
    button->RefreshTransforms();
    return button;
}
