/*
 * Plays the story as a chain of slides. Load builds one slide per kSlides entry through
 * ZelSlideShow and trims the explosion's sheet. Init restarts the show, rebuilds the sound list in
 * slide order and plays the first sound. Each Update steps the active slide's fade. When a fade
 * ends, NextSlide stops that slide's sound, then either shows the next slide with its sound or,
 * after the last slide, starts the fade into the main game state.
 */
#include "game/states/ZelCutScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/audio/ZelSoundManager.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"

using namespace KestrelEngine;

namespace
{
constexpr int kBlackOverlay = 0;
// The explosion's last row holds only the frames of its tail.
constexpr int kExplosionTailFrames = 8;

// One slide's texture, sheet and sound. The order of kSlides is the showing order, and Init copies
// the sounds in that order, so one index serves both slides and soundIds.
struct SlideLook
{
    const char* texture;
    ZelSlideShow::Sheet sheet;
    const char* sound;
};

const SlideLook kSlides[] = {
    {"CutScenes/CutScene_01_Eyes.png", {8, 8, 0.1f, false, 8}, "Bubbling"},
    {"CutScenes/CutScene_02_Lab.png", {1, 1, 0.0f, false, 1}, "BubblingMuffle"},
    {"CutScenes/CutScene_03_EstablishingShot.png", {1, 1, 0.0f, false, 1}, "Troops"},
    {"CutScenes/CutScene_04_Infiltration.png", {1, 1, 0.0f, false, 1}, "BombTimer"},
    {"CutScenes/CutScene_05_Explosion.png", {11, 11, 0.023f, false, 11}, "BombExplode"},
};
} // namespace

ZelCutScene::ZelCutScene()
{
    name = "Zel cut scene state";
}

void ZelCutScene::Load()
{
    show.Prepare(kFirstHold);
    for (const SlideLook& look : kSlides)
    {
        show.slides.push_back(ZelSlideShow::MakeSlide(look.texture, look.sheet));
    }
    // The explosion is the last kSlides entry. Its rows[0] is cut to kExplosionTailFrames and
    // stops at its end; an empty row list leaves the sheet as built.
    auto* explosion = show.slides.back()->GetComponent<SpriteAnim>();
    if (!explosion->rows.empty())
    {
        explosion->rows[0]->frames = kExplosionTailFrames;
        explosion->rows[0]->loop = false;
    }
}

void ZelCutScene::Init()
{
    currentSlide = 0;
    show.Restart(kFirstHold);
    // Cleared first so that a second Init does not append another set of five.
    soundIds.clear();
    for (const SlideLook& look : kSlides)
    {
        soundIds.emplace_back(look.sound);
    }
    ZelSoundManager::GetInstance()->Play(soundIds.front());
    if (GameObject* cursor = InputSystem::GetInstance()->cursorObject)
    {
        cursor->active = false;
    }
}

void ZelCutScene::Free()
{
    show.HideAll();
}

bool ZelCutScene::StepFade(GameObject* slide)
{
    return show.StepFade(slide);
}

void ZelCutScene::Update()
{
    // currentSlide equals the slide count once the hand-over fade has started; from then on Update
    // does nothing.
    if (currentSlide < 0 || currentSlide >= static_cast<int>(show.slides.size()))
    {
        return;
    }
    if (InputSystem::GetInstance()->IsKeyTriggered(Platform::Vk::Escape))
    {
        show.Cut();
    }
    GameObject* slide = show.slides[currentSlide];
    if (!slide->active)
    {
        return;
    }
    // Set on every frame of a later slide: those slides hold 1.6 s, while the first keeps the 3.5
    // s it was restarted with.
    if (currentSlide > 0)
    {
        show.SetHold(kLaterHold);
    }
    if (StepFade(slide))
    {
        NextSlide();
    }
}

void ZelCutScene::NextSlide()
{
    ZelSoundManager* sounds = ZelSoundManager::GetInstance();
    // The slide's sound stops when its fade ends, including a fade that Esc cut short.
    sounds->Stop(soundIds[currentSlide]);
    ++currentSlide;
    if (currentSlide < static_cast<int>(show.slides.size()))
    {
        show.slides[currentSlide]->SetActive(true);
        sounds->Play(soundIds[currentSlide]);
        return;
    }
    // currentSlide is now past the last slide, which stops Update; the main game state comes in
    // through a fade of overlay 0 at speed 2.
    FadeSystem::GetInstance()->StartFade(ZelGameLogic::GetInstance(), kBlackOverlay, kHandOverSpeed,
                                         FadeSystem::kFadingIn);
}
