/*
 * Builds a button from three screen-space quads that share one position and size, one quad per
 * look, each with a sprite animation linked to its mesh. Update compares the mouse with the
 * rectangle and tracks the left button across frames to latch clicks. It then activates only the
 * quad for the current look.
 */
#include "engine/graphics/Button.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "platform/VirtualKeys.h"

namespace KestrelEngine
{
namespace
{
constexpr float kScreenDepth = -1.2f;
} // namespace

Button::Button(float w, float h) : width(w), height(h)
{
    Factory* factory = Factory::GetInstance();
    for (GameObject*& object : stateObjects)
    {
        // Each look gets its own object, so each can carry its own texture and animation.
        object = factory->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
        Mesh* mesh = object->GetComponent<Mesh>();
        object->AddComponent<SpriteAnim>()->linkedMesh = mesh;
        mesh->BuildQuad();
        object->GetComponent<Transform>()->scale = Vec3(width, height, 1.0f);
    }
    // Places all three quads at the window centre at screen depth.
    SetPosition(0.0f, 0.0f);
}

SpriteAnim* Button::SetTexture(int index, const std::string& fileName)
{
    // An index outside the three looks returns null and changes nothing.
    if (index < 0 || index >= static_cast<int>(stateObjects.size()))
    {
        return nullptr;
    }
    GameObject* object = stateObjects[index];
    object->GetComponent<Mesh>()->SetTexture(GamePath(GameKey::TextureFolder) + fileName, kGlNearest);
    return object->GetComponent<SpriteAnim>();
}

void Button::SetPosition(float x, float y)
{
    for (GameObject* object : stateObjects)
    {
        object->GetComponent<Transform>()->position = Vec3(x, y, kScreenDepth);
    }
}

void Button::SetDepth(float depth)
{
    for (GameObject* object : stateObjects)
    {
        object->fixedDepth = depth;
        // depthRef points at the object's own copy, so the depth set here stays fixed.
        object->depthRef = &object->fixedDepth;
    }
}

void Button::SetActive(bool flag)
{
    for (GameObject* object : stateObjects)
    {
        object->SetActive(flag);
    }
    active = flag;
}

void Button::RefreshTransforms()
{
    for (GameObject* object : stateObjects)
    {
        object->RefreshTransform();
    }
}

void Button::Update()
{
    InputSystem* input = InputSystem::GetInstance();
    Update(input->GetMousePosition(), input->IsKeyDown(Platform::Vk::LButton));
}

void Button::Update(const Vec3& mouse, bool leftDown)
{
    // The three quads share a position, so the Normal one stands for all of them.
    const Vec3 centre = stateObjects[Normal]->GetComponent<Transform>()->position;
    const float halfWidth = width * 0.5f;
    const float halfHeight = height * 0.5f;
    // The edges are outside.
    hovered = centre.x - halfWidth < mouse.x && mouse.x < centre.x + halfWidth &&
              centre.y - halfHeight < mouse.y && mouse.y < centre.y + halfHeight;
    // A click is a release over the button after a press seen over it.
    if (hovered && pressed && !leftDown)
    {
        // Here pressed still holds the previous frame's value, so this test must come before
        // pressed is recomputed. clicked stays set until the owner clears it.
        clicked = true;
    }
    // A press counts only when it began over the button: one started outside and dragged in never
    // presses it. One that began over it presses again when the cursor comes back while held.
    if (leftDown && !leftWasDown)
    {
        // Trace: a press that starts outside leaves pressBegunOver false. If the cursor is then
        // dragged in, pressed stays false, and the release over the button clicks nothing.
        pressBegunOver = hovered;
    }
    else if (!leftDown)
    {
        pressBegunOver = false;
    }
    leftWasDown = leftDown;
    pressed = hovered && leftDown && pressBegunOver;

    for (GameObject* object : stateObjects)
    {
        object->SetActive(false);
    }
    // Pressed outranks hovered, which outranks normal. All quads are switched off first, so
    // exactly one shows.
    const Look shown = pressed ? Pressed : (hovered ? Hovered : Normal);
    stateObjects[shown]->SetActive(true);
}
} // namespace KestrelEngine
