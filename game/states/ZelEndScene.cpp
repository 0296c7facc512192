/*
 * Rolls the credits, then the eyes slide, then returns to the main game state. The credits are a
 * single slide whose sheet variants are the pages. NextPage reactivates that slide with the next
 * lower variant until creditsLeft reaches zero, and only then moves currentPage on to the eyes
 * slide. Credit pages end on pageTimer, and the eyes slide on kEyesHold. After the last slide the
 * music stops and a fade into ZelGameLogic starts.
 */
#include "game/states/ZelEndScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Timer.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/audio/ZelSoundManager.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"

using namespace KestrelEngine;

namespace
{
constexpr const char* kMusic = "GameBGM";
constexpr int kBlackOverlay = 0;
// Longer than a credit page ever holds: the page timer ends those holds.
constexpr float kCreditsHold = 9.0f;
} // namespace

ZelEndScene::ZelEndScene()
{
    name = "Zel end scene state";
}

void ZelEndScene::Load()
{
    show.Prepare(kCreditsHold);
    // Created once per Load; Init only restarts it.
    pageTimer = Timer::GetInstance()->AddTimer(kPageHold);
    // One still row per credit page; the state picks the row.
    show.slides.push_back(ZelSlideShow::MakeSlide("UI_Credits.png", {1, kCreditPages, 0.1f, false, 9}));
    show.slides.push_back(ZelSlideShow::MakeSlide("CutScenes/CutScene_01_Eyes.png", {8, 8, 0.1f, false, 8}));
}

void ZelEndScene::Init()
{
    currentPage = kCreditsPage;
    // The page on screen is not counted, so nine follow. After the first fade, creditsLeft goes 9
    // to 8 and variant 8 shows. The tenth page is variant 0, and the fade after it moves on to the
    // eyes slide.
    creditsLeft = kCreditPages - 1;
    show.Restart(kCreditsHold);
    Timer::GetInstance()->Reset(pageTimer);
    // Once: if the music ends before the credits do, they roll on in silence.
    ZelSoundManager::GetInstance()->Play(kMusic);
    if (GameObject* cursor = InputSystem::GetInstance()->cursorObject)
    {
        cursor->active = false;
    }
}

void ZelEndScene::Free()
{
    show.HideAll();
}

bool ZelEndScene::StepFade(GameObject* page)
{
    const bool credits = currentPage == kCreditsPage;
    // Only credit pages are ended by the page timer; the eyes slide fades on the show's hold
    // alone.
    return show.StepFade(page, credits ? pageTimer : ZelSlideShow::kNoTimer);
}

void ZelEndScene::Update()
{
    // currentPage passes the last slide once the hand-over has started, which stops further
    // updates.
    if (currentPage < 0 || currentPage >= static_cast<int>(show.slides.size()))
    {
        return;
    }
    if (InputSystem::GetInstance()->IsKeyTriggered(Platform::Vk::Escape))
    {
        show.Cut();
    }
    GameObject* page = show.slides[currentPage];
    if (!page->active)
    {
        return;
    }
    if (currentPage == kEyesPage)
    {
        show.SetHold(kEyesHold);
    }
    if (StepFade(page))
    {
        NextPage();
    }
}

void ZelEndScene::NextPage()
{
    // The credits slide is reused for each page: it is switched on again and its variant lowered,
    // and currentPage stays on it.
    if (currentPage == kCreditsPage && creditsLeft > 0)
    {
        GameObject* credits = show.slides[kCreditsPage];
        credits->SetActive(true);
        --creditsLeft;
        credits->GetComponent<SpriteAnim>()->SetVariant(creditsLeft);
        return;
    }
    ++currentPage;
    if (currentPage < static_cast<int>(show.slides.size()))
    {
        show.slides[currentPage]->SetActive(true);
        return;
    }
    // The music was played once in Init; it is stopped only here, at the hand-over.
    ZelSoundManager::GetInstance()->Stop(kMusic);
    FadeSystem::GetInstance()->StartFade(ZelGameLogic::GetInstance(), kBlackOverlay, kHandOverSpeed,
                                         FadeSystem::kFadingIn);
}
