/*
 * Answers key and mouse queries for the game. Every key except the mouse buttons reads as up while
 * the GUI wants the keyboard. The mouse point stored by the frame is mapped from client pixels to
 * centred, y-up pixels of the configured size. The constructor also builds the cursor quad, which
 * the frame moves and draws itself.
 */
#include "engine/core/InputSystem.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ImguiManager.h"
#include "engine/graphics/Mesh.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

namespace KestrelEngine
{
namespace
{
constexpr float kCursorDepth = 100.0f;

bool IsMouseButton(int virtualKey)
{
    namespace Vk = Platform::Vk;
    return virtualKey == Vk::LButton || virtualKey == Vk::RButton || virtualKey == Vk::MButton ||
           virtualKey == Vk::XButton1 || virtualKey == Vk::XButton2;
}
} // namespace

InputSystem::InputSystem()
{
    // The factory makes the cursor with the screen-space vertex shader; the entity manager owns
    // it.
    cursorObject = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    cursorObject->fixedDepth = kCursorDepth;
    // Depth is read from fixedDepth rather than the Transform, so the cursor sorts at kCursorDepth
    // wherever it is moved.
    cursorObject->depthRef = &cursorObject->fixedDepth;
    Mesh* mesh = cursorObject->GetComponent<Mesh>();
    mesh->SetTexture(EnginePath(EngineKey::TextureFolder) + "Game/UI_Cursor.png", kGlLinear);
    cursorObject->SetScale(12.0f, 22.0f, 1.0f);
    // Skipped by the entity draw pass: the frame draws it after everything else.
    cursorObject->hidden = true;
    mesh->BuildQuad();
}

bool InputSystem::KeyboardTaken(int virtualKey)
{
    // Mouse buttons are never held back, so clicks still reach the game while a GUI field has the
    // keyboard.
    return !IsMouseButton(virtualKey) && ImguiManager::WantsKeyboard();
}

bool InputSystem::IsKeyDown(int virtualKey)
{
    // The first query of a key inserts its map entry. The stored value is the result of the last
    // query.
    bool& held = keyHeld[static_cast<unsigned>(virtualKey)];
    held = !KeyboardTaken(virtualKey) && Platform::IsKeyDown(virtualKey);
    return held;
}

bool InputSystem::IsKeyTriggered(int virtualKey)
{
    bool& latch = keyTriggered[static_cast<unsigned>(virtualKey)];
    if (KeyboardTaken(virtualKey))
    {
        // A key still held when the GUI lets the keyboard go is not a new press.
        latch = Platform::IsKeyDown(virtualKey);
        return false;
    }
    if (Platform::IsKeyDown(virtualKey))
    {
        if (!latch)
        {
            latch = true;
            return true;
        }
        return false;
    }
    latch = false;
    return false;
}

Vec3 InputSystem::MapClientPoint(CursorPoint client, int configuredWidth, int configuredHeight,
                                 int clientWidth, int clientHeight)
{
    const float w = static_cast<float>(configuredWidth);
    const float h = static_cast<float>(configuredHeight);
    float x = static_cast<float>(client.x);
    float y = static_cast<float>(client.y);
    // A zero client size, as when minimised, skips scaling. Example: configured 1280 x 720 shown
    // on 1920 x 1080, client (960, 540) scales to (640, 360) and maps to (0, 0); client (0, 0)
    // maps to (-640, 360).
    if (clientWidth > 0 && clientHeight > 0 &&
        (clientWidth != configuredWidth || clientHeight != configuredHeight))
    {
        x *= w / static_cast<float>(clientWidth);
        y *= h / static_cast<float>(clientHeight);
    }
    return {x - w * 0.5f, h * 0.5f - y, 0.0f};
}

Vec3 InputSystem::GetMousePosition() const
{
    const GameEngine* engine = GameEngine::GetInstance();
    int clientWidth = engine->width;
    int clientHeight = engine->height;
    // With no open window the configured size is used, so no scaling happens.
    if (engine->window != nullptr && engine->window->IsOpen())
    {
        engine->window->GetClientSize(clientWidth, clientHeight);
    }
    return MapClientPoint(cursorPoint, engine->width, engine->height, clientWidth, clientHeight);
}

Vec3 InputSystem::GetMousePositionNegated() const
{
    const Vec3 m = GetMousePosition();
    return {-m.x, -m.y, 0.0f};
}
} // namespace KestrelEngine
