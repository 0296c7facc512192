#pragma once
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"
#include "game/states/ZelSlideShow.h"
#include <string>
#include <vector>

// The story between the first level and the rest: five slides, each with its sound, then a fade into
// the main game state at the level the exit from level 1 chose. Esc cuts the slide on screen short.
class ZelCutScene : public KestrelEngine::GameState, public KestrelEngine::Singleton<ZelCutScene>
{
public:
    static constexpr float kFirstHold = 3.5f;
    static constexpr float kLaterHold = 1.6f;
    static constexpr float kHandOverSpeed = 2.0f;

    ZelCutScene();

    void Load() override;
    void Unload() override {}
    void Init() override;
    void Free() override;
    void Update() override;
    void Draw() override {}
    void DrawUI() override {}

    // One frame of the slide's fade; true on the frame it has finished.
    bool StepFade(KestrelEngine::GameObject* slide);

    ZelSlideShow show;
    // One per slide, in showing order.
    std::vector<std::string> soundIds;
    // Past the last slide once the hand-over fade has started.
    int currentSlide = 0;

private:
    void NextSlide();
};
