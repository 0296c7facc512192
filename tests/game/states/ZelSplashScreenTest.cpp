#include "game/states/ZelSplashScreen.h"
#include "StateRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/states/ZelMainMenu.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

using namespace KestrelEngine;

namespace
{
constexpr int kLogos = 4;

// The splash made the first state as the engine does, then driven frame by frame. Each frame notes when
// each logo became active and when the menu took over.
class SplashRun : public StatesTest::StateRun
{
protected:
    SplashRun()
    {
        GameStateManager::GetInstance()->ChangeState(ZelSplashScreen::GetInstance());
        splash = ZelSplashScreen::GetInstance();
        logos = {splash->openingLogo, splash->audioLogo, splash->studioLogo, splash->engineLogo};
    }

    static float Alpha(const GameObject* logo) { return logo->GetComponent<Mesh>()->alpha; }

    // Runs frames until the menu is current (or a minute of game time has gone); before each frame
    // escHeld(game time) says whether Esc is down.
    void RunToMenu(const std::function<bool(double)>& escHeld = nullptr, uint32_t frameMs = 20)
    {
        while (Current() != ZelMainMenu::GetInstance() && gameTime < 60.0)
        {
            Platform::SetKeyDown(Platform::Vk::Escape, escHeld && escHeld(gameTime));
            const double before = gameTime;
            Frame(frameMs);
            for (int i = 0; i < kLogos; ++i)
            {
                if (logos[i]->active && shownAt[i] < 0.0)
                {
                    shownAt[i] = before;
                }
                peakAlpha[i] = std::max(peakAlpha[i], Alpha(logos[i]));
            }
            if (afterFrame)
            {
                afterFrame();
            }
        }
        menuAt = gameTime;
    }

    // Esc down for one frame, the first at least delays[i] after logo i appeared, for each logo in turn.
    std::function<bool(double)> PressesAfterShowing(std::array<double, kLogos> delays)
    {
        return [this, delays](double t)
        {
            for (int i = kLogos - 1; i >= 0; --i)
            {
                if (shownAt[i] >= 0.0)
                {
                    const bool press = !pressed[i] && t >= shownAt[i] + delays[i];
                    pressed[i] = pressed[i] || press;
                    return press;
                }
            }
            return false;
        };
    }

    ZelSplashScreen* splash = nullptr;
    std::array<GameObject*, kLogos> logos{};
    std::array<double, kLogos> shownAt{-1.0, -1.0, -1.0, -1.0};
    std::array<float, kLogos> peakAlpha{};
    std::array<bool, kLogos> pressed{};
    double menuAt = -1.0;
    std::function<void()> afterFrame;
};
} // namespace

TEST_F(SplashRun, WithNoKeyTheLogosAndSoundsFollowTheirTimelineAndTheMenuArrivesAfterAbout16point7Seconds)
{
    // Logo i: fade in and out at its speed plus its hold.
    const double expectedShown[kLogos] = {0.0, 4.0, 4.0 + 4.667, 4.0 + 4.667 + 3.5};
    RunToMenu();
    for (int i = 0; i < kLogos; ++i)
    {
        EXPECT_NEAR(shownAt[i], expectedShown[i], 0.1) << "logo " << i;
        // The last step in may pass 1 before the hold sets it to 1.
        EXPECT_NEAR(peakAlpha[i], 1.0f, 0.021f) << "logo " << i;
        EXPECT_FALSE(logos[i]->active) << "logo " << i;
    }
    EXPECT_NEAR(menuAt, 16.67, 0.15);

    const double studio = shownAt[2];
    const double engineShown = shownAt[3];
    ASSERT_EQ(PlaysOf("LogoSwoosh").size(), 1u);
    EXPECT_NEAR(PlaysOf("LogoSwoosh")[0], studio + 0.75, 0.05);
    ASSERT_EQ(PlaysOf("WrenBoing").size(), 1u);
    EXPECT_NEAR(PlaysOf("WrenBoing")[0], engineShown + 0.8, 0.05);
    ASSERT_EQ(PlaysOf("ChirpSound").size(), 1u);
    EXPECT_NEAR(PlaysOf("ChirpSound")[0], engineShown + 1.9, 0.05);
    // The menu's music starts with the menu, and nothing else played.
    ASSERT_EQ(PlaysOf("MenuBGMnew").size(), 1u);
    EXPECT_NEAR(PlaysOf("MenuBGMnew")[0], menuAt, 0.021);
    EXPECT_EQ(plays.size(), 4u);

    // The hand-over: opaque black that clears at speed 1 over the menu.
    FadeSystem* fades = FadeSystem::GetInstance();
    EXPECT_EQ(fades->mode, FadeSystem::kFadingOut);
    EXPECT_EQ(fades->currentOverlay, 0);
    EXPECT_FLOAT_EQ(fades->speed, 1.0f);
    EXPECT_FLOAT_EQ(fades->overlays[0]->GetComponent<Mesh>()->alpha, 1.0f);
    EXPECT_FALSE(InputSystem::GetInstance()->cursorObject->active);
}

TEST_F(SplashRun, TheStudioLogoPlaysItsSheetDownwardsOnceAndHoldsStillOnItsLastRow)
{
    const SpriteAnim* studio = splash->studioLogo->GetComponent<SpriteAnim>();
    std::vector<int> rowsSeen;
    int framesOnLastRow = 0;
    afterFrame = [&]
    {
        if (!splash->studioLogo->active)
        {
            return;
        }
        if (rowsSeen.empty() || rowsSeen.back() != studio->currentVariant)
        {
            rowsSeen.push_back(studio->currentVariant);
        }
        if (studio->currentVariant == 0)
        {
            EXPECT_EQ(studio->currentFrame, 0);
            ++framesOnLastRow;
        }
    };
    RunToMenu();
    EXPECT_EQ(rowsSeen, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_GT(framesOnLastRow, 50); // over a second of the 3.5 s it shows
}

TEST_F(SplashRun, OnASlowMachineEveryFrameCountsAtMostAFiftiethOfASecond)
{
    RunToMenu(nullptr, 100);
    EXPECT_NEAR(menuAt, 16.67, 0.3);
    EXPECT_GT(clock.now - 1000, 33000u);
    EXPECT_EQ(plays.size(), 4u);
}

TEST_F(SplashRun, AHeldEscCutsOnlyTheLogoOnScreenWhenItWentDown)
{
    RunToMenu([](double t) { return t >= 0.5; });
    // Cut while fading in: it turns back from where it was instead of reaching full opacity.
    EXPECT_NEAR(peakAlpha[0], 0.5f, 0.03f);
    for (int i = 1; i < kLogos; ++i)
    {
        // The last step in may pass 1 before the hold sets it to 1.
        EXPECT_NEAR(peakAlpha[i], 1.0f, 0.021f) << "logo " << i;
    }
    EXPECT_NEAR(shownAt[1], 1.0, 0.05);
    EXPECT_NEAR(menuAt, 1.0 + 4.667 + 3.5 + 4.5, 0.15);
    EXPECT_EQ(plays.size(), 4u);
}

namespace
{
struct EscCase
{
    const char* name;
    std::array<double, kLogos> pressAfter; // seconds after each logo appeared
    bool swoosh, boing, chirp;
};

// The splash runs once per process, so each case is a test of its own.
class SplashEsc : public SplashRun, public ::testing::WithParamInterface<EscCase>
{
};

[[maybe_unused]] void PrintTo(const EscCase& c, std::ostream* out)
{
    *out << c.name;
}

const EscCase kEscCases[] = {
    {"AllCutEarly", {0.3, 0.3, 0.3, 0.3}, false, false, false},
    // Cut at 0.5 s the studio logo is still fading out when its sound is due.
    {"StudioStillFadingAtItsSound", {0.3, 0.3, 0.5, 0.3}, true, false, false},
    {"StudioAfterItsSound", {0.3, 0.3, 1.2, 0.6}, true, true, false},
    {"EngineAfterBothSounds", {0.3, 0.3, 0.3, 1.2}, false, true, true},
    {"EngineBetweenItsSounds", {2.0, 0.3, 1.2, 0.85}, true, true, false},
};
} // namespace

TEST_P(SplashEsc, EachPressCutsOneLogoAndDropsTheSoundsNotYetDue)
{
    const EscCase& c = GetParam();
    RunToMenu(PressesAfterShowing(c.pressAfter));
    for (int i = 0; i < kLogos; ++i)
    {
        EXPECT_TRUE(pressed[i]) << "logo " << i;
        EXPECT_GE(shownAt[i], 0.0) << "logo " << i << " never showed";
    }
    // Logo 0 cut at 2.0 s was opaque; cut at 0.3 s it turned back at about 0.3.
    EXPECT_NEAR(peakAlpha[0], std::min(1.0, c.pressAfter[0]), 0.03);
    EXPECT_EQ(PlaysOf("LogoSwoosh").size(), c.swoosh ? 1u : 0u);
    EXPECT_EQ(PlaysOf("WrenBoing").size(), c.boing ? 1u : 0u);
    EXPECT_EQ(PlaysOf("ChirpSound").size(), c.chirp ? 1u : 0u);
    EXPECT_EQ(PlaysOf("MenuBGMnew").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cuts, SplashEsc, ::testing::ValuesIn(kEscCases),
                         [](const ::testing::TestParamInfo<EscCase>& info)
                         { return std::string(info.param.name); });
