/*
 * Runs the opening splash: four logo objects built at load and shown one after another, each
 * through the same fade-in, hold and fade-out steps. Update chains them by activating the next
 * logo on the frame the previous one's StepFade returns true, and sets the shared hold timer and
 * fade speed for it at that point. Two sound timers, created as the studio and engine logos start,
 * drive three one-shot sounds guarded by pending flags. Init must run after Load, since it resets
 * the hold timer Load adds.
 */
#include "game/states/ZelSplashScreen.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Timer.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/audio/ZelSoundManager.h"
#include "game/states/ZelMainMenu.h"
#include "platform/VirtualKeys.h"
#include <string>

using KestrelEngine::GameObject;

namespace
{
constexpr float kScreenZ = -1.2f;
// The audio credit art is a wide strip: its height is this share of its width.
constexpr float kAudioLogoWidthShare = 0.35f;
// With the width share, a 1280-pixel-wide window gives the audio logo 448 by about 120.5 pixels.
constexpr float kAudioLogoAspect = 0.269f;

struct LogoSheet
{
    int frames;
    int variants;
};

// A screen-space unit quad, transparent and inactive until its turn.
GameObject* MakeLogo(const std::string& texturePath, uint32_t filter, float scaleX, float scaleY,
                     const LogoSheet* sheet)
{
    GameObject* logo = KestrelEngine::Factory::GetInstance()->CreateWithShader(
        KestrelEngine::EnginePath(KestrelEngine::EngineKey::ScreenVertexShader));
    KestrelEngine::Mesh* mesh = logo->GetComponent<KestrelEngine::Mesh>();
    mesh->BuildQuad();
    mesh->SetTexture(texturePath, filter);
    logo->SetScale(scaleX, scaleY, 1.0f);
    logo->SetPosition(0.0f, 0.0f, kScreenZ);
    mesh->SetAlpha(0.0f);
    // A null sheet gives a still logo with no SpriteAnim component.
    if (sheet != nullptr)
    {
        auto* anim = logo->AddComponent<KestrelEngine::SpriteAnim>();
        anim->linkedMesh = mesh;
        // One animation over the whole sheet, top row to bottom row, played once.
        anim->SetAnimation(sheet->frames, sheet->variants, 0.1f, false, sheet->variants);
    }
    logo->RefreshTransform();
    logo->active = false;
    return logo;
}

// Plays every time it is called; the pending flags in the callers keep each splash sound to one
// play.
void PlayOnce(const char* id)
{
    ZelSoundManager::GetInstance()->Play(id);
}
} // namespace

ZelSplashScreen::ZelSplashScreen()
{
    name = "Zel splashscreen state";
}

void ZelSplashScreen::Load()
{
    const KestrelEngine::GameEngine* engine = KestrelEngine::GameEngine::GetInstance();
    const float width = static_cast<float>(engine->width);
    const float height = static_cast<float>(engine->height);
    const std::string& gameTextures = KestrelEngine::GamePath(KestrelEngine::GameKey::TextureFolder);
    const std::string& engineTextures = KestrelEngine::EnginePath(KestrelEngine::EngineKey::TextureFolder);
    const LogoSheet studioSheet{5, 4};
    const LogoSheet engineSheet{6, 7};

    openingLogo =
        MakeLogo(gameTextures + "Halvard_Logo_v2.png", KestrelEngine::kGlNearest, width, height, nullptr);
    audioLogo =
        MakeLogo(engineTextures + "FMODLogoWhite.png", KestrelEngine::kGlLinear, kAudioLogoWidthShare * width,
                 kAudioLogoWidthShare * kAudioLogoAspect * width, nullptr);
    studioLogo = MakeLogo(gameTextures + "Logo_Fen_Wright.png", KestrelEngine::kGlNearest, width, height,
                          &studioSheet);
    // The sheet's last row is a single still frame: the studio logo stays on it to the end.
    auto* studioAnim = studioLogo->GetComponent<KestrelEngine::SpriteAnim>();
    if (!studioAnim->rows.empty())
    {
        studioAnim->rows[0]->frames = 1;
        studioAnim->rows[0]->loop = false;
    }
    engineLogo = MakeLogo(gameTextures + "Logo_Kestrel_Engine.png", KestrelEngine::kGlNearest, width, height,
                          &engineSheet);

    // For the opening logo the fade speed is 1 and the hold is 2 seconds; Update changes both as
    // later logos start.
    fadeSpeed = 1.0f;
    holdTimer = KestrelEngine::Timer::GetInstance()->AddTimer(2.0f);
}

void ZelSplashScreen::Init()
{
    // Only the opening logo starts active, so Update's first frame steps it alone.
    openingLogo->SetActive(true);
    audioLogo->active = false;
    studioLogo->active = false;
    engineLogo->active = false;
    // The sound database is read here, before the first logo shows.
    ZelSoundManager::GetInstance();
    // Phase and sound flags are reset so a second showing of the splash starts from the first
    // logo's fade-in with all three sounds due.
    fadingIn = true;
    holdDone = false;
    swooshPending = true;
    boingPending = true;
    chirpPending = true;
    KestrelEngine::Timer::GetInstance()->Reset(holdTimer);
    GameObject* cursor = KestrelEngine::InputSystem::GetInstance()->cursorObject;
    if (cursor != nullptr)
    {
        cursor->active = false;
    }
}

void ZelSplashScreen::Free()
{
    openingLogo->active = false;
    audioLogo->active = false;
    studioLogo->active = false;
    engineLogo->active = false;
}

bool ZelSplashScreen::StepFade(GameObject* logo)
{
    KestrelEngine::Mesh* mesh = logo->GetComponent<KestrelEngine::Mesh>();
    const float a = mesh->alpha;
    const float step = KestrelEngine::ClampedFrameDelta() * fadeSpeed;
    // While fading in it returns at once, so the hold phase begins on the next frame, once a has
    // reached 1.
    if (a < 1.0f && fadingIn)
    {
        mesh->SetAlpha(a + step);
        return false;
    }
    if (!holdDone)
    {
        mesh->SetAlpha(1.0f);
    }
    fadingIn = false;
    if (!holdDone && KestrelEngine::Timer::GetInstance()->Check(holdTimer))
    {
        holdDone = true;
    }
    if (!holdDone)
    {
        return false;
    }
    // After Esc, alpha falls from whatever it was when Esc came. Alpha may go below zero, and the
    // following frame's a <= 0 ends the logo.
    if (a > 0.0f)
    {
        mesh->SetAlpha(a - step);
        return false;
    }
    fadingIn = true;
    holdDone = false;
    KestrelEngine::Timer::GetInstance()->Reset(holdTimer);
    mesh->SetAlpha(0.0f);
    logo->active = false;
    return true;
}

void ZelSplashScreen::Update()
{
    KestrelEngine::Timer* timers = KestrelEngine::Timer::GetInstance();
    if (KestrelEngine::InputSystem::GetInstance()->IsKeyTriggered(Platform::Vk::Escape))
    {
        // The logo on screen fades out from where it is now.
        fadingIn = false;
        holdDone = true;
    }
    // The checks run in showing order, so a logo activated when its predecessor finishes takes its
    // first fade step in that same Update.
    if (openingLogo->active && StepFade(openingLogo))
    {
        // The audio logo fades at 0.75 alpha units a second, so each of its fades takes about 1.33
        // seconds.
        fadeSpeed = 0.75f;
        audioLogo->SetActive(true);
    }
    if (audioLogo->active && StepFade(audioLogo))
    {
        timers->SetDuration(holdTimer, 1.5f);
        fadeSpeed = 1.0f;
        studioLogo->SetActive(true);
        // The swoosh timer starts with the studio logo; StepStudioSounds plays the swoosh when it
        // fires.
        firstSoundTimer = timers->AddTimer(0.75f);
    }
    if (studioLogo->active)
    {
        StepStudioSounds();
        if (StepFade(studioLogo))
        {
            timers->SetDuration(holdTimer, 2.5f);
            engineLogo->SetActive(true);
            // The same timer is reused for the chirp under the engine logo, now with 1.9 seconds,
            // alongside a new 0.8 second timer for the boing.
            timers->SetDuration(firstSoundTimer, 1.9f);
            secondSoundTimer = timers->AddTimer(0.8f);
        }
    }
    if (engineLogo->active)
    {
        StepEngineSounds();
        if (StepFade(engineLogo))
        {
            timers->SetDuration(holdTimer, 0.3f);
        }
    }
    // Only after the engine logo's fade-out are all four inactive; the main menu then takes over
    // through a fade-out.
    if (!openingLogo->active && !audioLogo->active && !studioLogo->active && !engineLogo->active)
    {
        KestrelEngine::FadeSystem::GetInstance()->StartFade(ZelMainMenu::GetInstance(), 0, 1.0f,
                                                            KestrelEngine::FadeSystem::kFadingOut);
    }
}

void ZelSplashScreen::StepStudioSounds()
{
    if (swooshPending && KestrelEngine::Timer::GetInstance()->Check(firstSoundTimer))
    {
        PlayOnce("LogoSwoosh");
        swooshPending = false;
    }
}

void ZelSplashScreen::StepEngineSounds()
{
    // Once the chirp has played nothing more is checked, so a boing not yet played by then never
    // plays.
    if (!chirpPending)
    {
        return;
    }
    KestrelEngine::Timer* timers = KestrelEngine::Timer::GetInstance();
    if (boingPending && timers->Check(secondSoundTimer))
    {
        PlayOnce("WrenBoing");
        boingPending = false;
    }
    // The first sound timer, now counting towards the last sound.
    if (timers->Check(firstSoundTimer))
    {
        PlayOnce("ChirpSound");
        chirpPending = false;
    }
}
