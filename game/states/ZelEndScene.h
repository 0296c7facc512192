#pragma once
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"
#include "game/states/ZelSlideShow.h"

// After the last level: the game music once, ten credit pages from one sheet (top row first), the eyes
// slide, and a fade back into the main game state at its menu level. Esc cuts the page on screen short.
class ZelEndScene : public KestrelEngine::GameState, public KestrelEngine::Singleton<ZelEndScene>
{
public:
    static constexpr int kCreditPages = 10;
    static constexpr float kPageHold = 1.0f;
    static constexpr float kEyesHold = 4.0f;
    static constexpr float kHandOverSpeed = 2.0f;
    static constexpr int kCreditsPage = 0;
    static constexpr int kEyesPage = 1;

    ZelEndScene();

    void Load() override;
    void Unload() override {}
    void Init() override;
    void Free() override;
    void Update() override;
    void Draw() override {}
    void DrawUI() override {}

    // One frame of the page's fade; true on the frame it has finished.
    bool StepFade(KestrelEngine::GameObject* page);

    ZelSlideShow show;
    // Credit pages still to come after the one on screen.
    int creditsLeft = 0;
    // Ends the hold of each credit page.
    int pageTimer = ZelSlideShow::kNoTimer;
    int currentPage = 0;

private:
    void NextPage();
};
