/*
 * Builds the full-window overlays and runs their fades. The constructor makes one overlay per
 * kOverlays entry. StartFade picks an overlay and sets its starting alpha, and Step, called each
 * frame, moves that alpha toward the mode's end. StartFade and Step share the mode, overlay index,
 * speed and pending state. In kIdle, Step leaves the overlay as it is, and a fade-out ends with
 * the overlay inactive again.
 */
#include "engine/graphics/FadeSystem.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/graphics/Mesh.h"

namespace KestrelEngine
{
namespace
{
constexpr float kOverlayDepthOffset = 200.0f;
constexpr float kScreenZ = -1.2f;

// A quad the size of the engine's width and height in pixels, transparent and inactive, so nothing
// shows until StartFade activates it.
GameObject* CreateFullScreenOverlay()
{
    GameObject* overlay = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    Mesh* mesh = overlay->GetComponent<Mesh>();
    mesh->BuildQuad();
    const GameEngine* engine = GameEngine::GetInstance();
    overlay->SetScale(static_cast<float>(engine->width), static_cast<float>(engine->height), 1.0f);
    overlay->SetPosition(0.0f, 0.0f, kScreenZ);
    mesh->SetAlpha(0.0f);
    overlay->RefreshTransform();
    overlay->depthOffset = kOverlayDepthOffset;
    overlay->active = false;
    return overlay;
}

struct OverlayLook
{
    int pathTable; // 0 engine, 1 game texture folder
    const char* file;
    uint32_t filter;
    Vec3 colour;
};

// A single still cell of the whole image: the quad's own texture coordinates already show it.
const OverlayLook kOverlays[] = {{0, "White.png", kGlLinear, {0.0f, 0.0f, 0.0f}},
                                 {0, "White.png", kGlLinear, {1.0f, 1.0f, 1.0f}},
                                 {1, "LoadingScreen.png", kGlNearest, {1.0f, 1.0f, 1.0f}}};
} // namespace

FadeSystem::FadeSystem()
{
    for (const OverlayLook& look : kOverlays)
    {
        GameObject* overlay = CreateFullScreenOverlay();
        Mesh* mesh = overlay->GetComponent<Mesh>();
        // The colour goes in with alpha 0: the overlay stays invisible until a fade raises it.
        mesh->SetColor(look.colour, 0.0f);
        mesh->SetTexture(
            (look.pathTable == 0 ? EnginePath(EngineKey::TextureFolder) : GamePath(GameKey::TextureFolder)) +
                look.file,
            look.filter);
        overlays.push_back(overlay);
    }
    // Done once, after every overlay exists, because each overlay's depth offset was set after it
    // was created.
    EntityManager::GetInstance()->SortByDepth();
}

void FadeSystem::StartFade(GameState* next, int overlayIndex, float fadeSpeed, int fadeMode)
{
    pendingState = next;
    speed = fadeSpeed;
    // An out-of-range index leaves currentOverlay as it was, but mode, speed and the pending state
    // are still replaced.
    if (overlayIndex >= 0 && overlayIndex < static_cast<int>(overlays.size()))
    {
        currentOverlay = overlayIndex;
    }
    mode = fadeMode;
    if (currentOverlay < 0 || currentOverlay >= static_cast<int>(overlays.size()))
    {
        return;
    }
    GameObject* overlay = overlays[currentOverlay];
    Mesh* mesh = overlay->GetComponent<Mesh>();
    if (mode == kFadingIn)
    {
        mesh->SetAlpha(0.0f);
    }
    else
    {
        // Fade-out start: opaque at once, with the state changed here rather than in Step.
        mesh->SetAlpha(1.0f);
        GameStateManager::GetInstance()->ChangeState(pendingState);
    }
    overlay->active = true;
}

void FadeSystem::Step()
{
    if (currentOverlay < 0 || currentOverlay >= static_cast<int>(overlays.size()))
    {
        return;
    }
    GameObject* overlay = overlays[currentOverlay];
    Mesh* mesh = overlay->GetComponent<Mesh>();
    const float a = mesh->alpha;
    // With speed 2 and a delta of 0.016, alpha rises 0.032 per step, so from 0 it passes 1 on the
    // 32nd step. The next step pins it, switches to fading out and changes the state.
    const float d = ClampedFrameDelta();
    if (mode == kFadingIn)
    {
        if (a < 1.0f)
        {
            mesh->SetAlpha(a + d * speed);
            return;
        }
        // Alpha may have overshot 1 on the last rise; it is pinned here.
        mesh->SetAlpha(1.0f);
        mode = kFadingOut;
        if (pendingState != nullptr)
        {
            GameStateManager::GetInstance()->ChangeState(pendingState);
        }
    }
    else if (mode == kFadingOut)
    {
        if (a > 0.0f)
        {
            mesh->SetAlpha(a - d * speed);
            return;
        }
        // As with fading in, the step after alpha reaches or passes 0 pins it, ends the fade and
        // hides the overlay.
        mesh->SetAlpha(0.0f);
        mode = kIdle;
        overlay->active = false;
    }
}
} // namespace KestrelEngine
