/*
 * Builds full-window slides and steps the fade of the one on screen. fadingIn and holdDone
 * together hold its phase: fading in, holding until a timer fires, then fading out. StepFade moves
 * that phase on once a frame and returns true on the frame the slide is gone, and the caller then
 * activates the next slide. Restart reuses the hold timer Prepare adds, so Prepare must run first.
 */
#include "game/states/ZelSlideShow.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"

using namespace KestrelEngine;

namespace
{
constexpr float kScreenZ = -1.2f;
} // namespace

GameObject* ZelSlideShow::MakeSlide(const std::string& textureName, const Sheet& sheet)
{
    GameObject* slide = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    auto* anim = slide->AddComponent<SpriteAnim>();
    Mesh* mesh = slide->GetComponent<Mesh>();
    mesh->BuildQuad();
    const GameEngine* engine = GameEngine::GetInstance();
    slide->SetScale(static_cast<float>(engine->width), static_cast<float>(engine->height), 1.0f);
    slide->SetPosition(0.0f, 0.0f, kScreenZ);
    mesh->SetAlpha(0.0f);
    slide->RefreshTransform();
    slide->active = false;
    mesh->SetTexture(GamePath(GameKey::TextureFolder) + textureName, kGlNearest);
    anim->linkedMesh = mesh;
    anim->SetAnimation(sheet.frames, sheet.variants, sheet.secondsPerFrame, sheet.loop,
                       sheet.variantsPerAnimation);
    return slide;
}

void ZelSlideShow::Prepare(float holdSeconds)
{
    fadeSpeed = 1.0f;
    holdTimer = Timer::GetInstance()->AddTimer(holdSeconds);
}

void ZelSlideShow::Restart(float holdSeconds)
{
    for (GameObject* slide : slides)
    {
        slide->active = false;
        // A scene left half-way must not come back with a slide already faded in.
        slide->GetComponent<Mesh>()->SetAlpha(0.0f);
        if (auto* anim = slide->GetComponent<SpriteAnim>())
        {
            anim->Reset();
        }
    }
    if (!slides.empty())
    {
        slides.front()->SetActive(true);
    }
    fadingIn = true;
    holdDone = false;
    Timer* timers = Timer::GetInstance();
    timers->SetDuration(holdTimer, holdSeconds);
    timers->Reset(holdTimer);
}

void ZelSlideShow::Cut()
{
    fadingIn = false;
    holdDone = true;
}

void ZelSlideShow::SetHold(float seconds)
{
    Timer::GetInstance()->SetDuration(holdTimer, seconds);
}

bool ZelSlideShow::StepFade(GameObject* slide, int extraHoldTimer)
{
    Mesh* mesh = slide->GetComponent<Mesh>();
    const float a = mesh->alpha;
    // With fadeSpeed 1 and a 60 fps frame delta of about 0.0167, alpha moves about 0.0167 a frame,
    // so each fade takes about a second.
    const float step = ClampedFrameDelta() * fadeSpeed;
    if (a < 1.0f && fadingIn)
    {
        mesh->SetAlpha(a + step);
    }
    else
    {
        // This branch is reached once alpha is full or a Cut has turned fadingIn off. Setting 1
        // clips the overshoot of the last fade-in step, and it is skipped after a Cut so the
        // fade-out starts from the current alpha.
        if (!holdDone)
        {
            mesh->SetAlpha(1.0f);
        }
        fadingIn = false;
        Timer* timers = Timer::GetInstance();
        if (!holdDone && extraHoldTimer != kNoTimer && timers->Check(extraHoldTimer))
        {
            holdDone = true;
        }
        if (!holdDone && timers->Check(holdTimer))
        {
            holdDone = true;
        }
    }
    if (!holdDone)
    {
        return false;
    }
    // Fades out from a, the alpha at the frame's start. Alpha may go below zero, and the next
    // frame's a <= 0 ends the slide.
    if (!fadingIn && a > 0.0f)
    {
        mesh->SetAlpha(a - step);
        return false;
    }
    // The phase and the hold timer are reset here so the next slide the caller activates starts a
    // fresh fade-in and a full hold.
    holdDone = false;
    fadingIn = true;
    Timer::GetInstance()->Reset(holdTimer);
    mesh->SetAlpha(0.0f);
    slide->active = false;
    return true;
}

void ZelSlideShow::HideAll()
{
    for (GameObject* slide : slides)
    {
        slide->active = false;
    }
}
