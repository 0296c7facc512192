#pragma once
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"

namespace KestrelEngine
{
class GameObject;
} // namespace KestrelEngine

// The first state: four logos one after the other, each fading in, holding and fading out, with three
// short sounds on the last two. Esc cuts the logo on screen short. When the last one is gone the main
// menu takes over through a fade.
class ZelSplashScreen : public KestrelEngine::GameState, public KestrelEngine::Singleton<ZelSplashScreen>
{
public:
    ZelSplashScreen();

    void Load() override;
    void Unload() override {}
    void Init() override;
    void Free() override;
    void Update() override;
    void Draw() override {}
    void DrawUI() override {}

    // One frame of the logo's fade in, hold and fade out; true on the frame it has faded out and gone.
    bool StepFade(KestrelEngine::GameObject* logo);

    // Shown in this order; the objects belong to the entity manager.
    KestrelEngine::GameObject* openingLogo = nullptr;
    KestrelEngine::GameObject* audioLogo = nullptr;
    KestrelEngine::GameObject* studioLogo = nullptr;
    KestrelEngine::GameObject* engineLogo = nullptr;
    bool fadingIn = true;
    bool holdDone = false;
    // Alpha units per second.
    float fadeSpeed = 0.0f;
    int holdTimer = 0;
    int firstSoundTimer = 0;
    int secondSoundTimer = 0;
    // Each splash sound plays at most once each time the splash is shown.
    bool swooshPending = true;
    bool boingPending = true;
    bool chirpPending = true;

private:
    void StepStudioSounds();
    void StepEngineSounds();
};
