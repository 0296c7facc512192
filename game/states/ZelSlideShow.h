#pragma once
#include <string>
#include <vector>

namespace KestrelEngine
{
class GameObject;
} // namespace KestrelEngine

// Full-window pictures shown one at a time: each fades in, holds and fades out. The cut scene and the end
// scene run their pictures through one of these, so both fade and hold the same way.
class ZelSlideShow
{
public:
    static constexpr int kNoTimer = -1;

    // One sprite sheet as the slide plays it (a single cell is a still).
    struct Sheet
    {
        int frames = 1;
        int variants = 1;
        float secondsPerFrame = 0.0f;
        bool loop = false;
        int variantsPerAnimation = 1;
    };

    // A window-sized screen quad at the front showing the sheet (game texture folder, nearest filtering),
    // transparent and inactive. The object belongs to the entity manager.
    static KestrelEngine::GameObject* MakeSlide(const std::string& textureName, const Sheet& sheet);

    // Once, at load: fade speed 1 and the hold timer.
    void Prepare(float holdSeconds);
    // Every entry: all slides hidden and rewound, the first one shown, a fresh fade in and a full hold.
    void Restart(float holdSeconds);
    // The slide on screen fades out from where it is now.
    void Cut();
    void SetHold(float seconds);
    // One frame of the slide's fade in, hold and fade out; true on the frame it has faded out and gone.
    // A second timer given here may also end the hold (checked first).
    bool StepFade(KestrelEngine::GameObject* slide, int extraHoldTimer = kNoTimer);
    void HideAll();

    std::vector<KestrelEngine::GameObject*> slides;
    bool fadingIn = true;
    bool holdDone = false;
    // Alpha units per second.
    float fadeSpeed = 0.0f;
    int holdTimer = kNoTimer;
};
