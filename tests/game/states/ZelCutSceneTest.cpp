// The cut scene as a timeline: entered from the level runner (the main game state at a fixture level,
// as level 1's exit leaves it), then driven frame by frame with the fake clock until it hands over.
#include "game/states/ZelCutScene.h"
#include "LevelRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "platform/VirtualKeys.h"
#include <array>
#include <functional>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr int kSlides = 5;
// Where the hand-over lands: the level runner's fixture level.
constexpr int kNextLevel = 9;
constexpr const char* kSounds[kSlides] = {"Bubbling", "BubblingMuffle", "Troops", "BombTimer", "BombExplode"};
// Fade in and out take 1 s each at speed 1; the first slide holds 3.5 s, the others 1.6 s.
constexpr double kFirstSlide = 1.0 + 3.5 + 1.0;
constexpr double kLaterSlide = 1.0 + 1.6 + 1.0;
// A few 20 ms frames of slack per slide: the first and last frame of each fade and hold.
constexpr double kSlack = 0.1;

class CutSceneRun : public StatesTest::LevelRun
{
protected:
    CutSceneRun()
    {
        game->level = kNextLevel;
        Enter();
    }

    void Enter()
    {
        GameStateManager::GetInstance()->ChangeState(ZelCutScene::GetInstance());
        scene = ZelCutScene::GetInstance();
        shownAt.fill(-1.0);
        goneAt.fill(-1.0);
        startedAt = gameTime;
    }

    static float Alpha(const GameObject* slide) { return slide->GetComponent<Mesh>()->alpha; }

    // Frames until the main game state is current again (or a minute of game time has gone); before each
    // frame pressEsc(slide on screen, seconds since it appeared) says whether Esc goes down.
    void RunToGame(const std::function<bool(int, double)>& pressEsc = nullptr)
    {
        std::array<bool, kSlides> wasActive{};
        while (!InGame() && gameTime - startedAt < 60.0)
        {
            const int slide = scene->currentSlide;
            const bool onScreen = slide >= 0 && slide < kSlides && shownAt[slide] >= 0.0;
            const bool esc = pressEsc && onScreen && pressEsc(slide, gameTime - startedAt - shownAt[slide]);
            Key(Vk::Escape, esc);
            const double before = gameTime;
            Frame(kFrameMs);
            Key(Vk::Escape, false);
            for (int i = 0; i < kSlides; ++i)
            {
                const bool active = scene->show.slides[i]->active;
                if (active && !wasActive[i] && shownAt[i] < 0.0)
                {
                    shownAt[i] = before - startedAt;
                }
                if (!active && wasActive[i])
                {
                    goneAt[i] = gameTime - startedAt;
                }
                wasActive[i] = active;
            }
        }
        gameAt = gameTime - startedAt;
    }

    double Since(double absolute) const { return absolute - startedAt; }

    ZelCutScene* scene = nullptr;
    double startedAt = 0.0;
    std::array<double, kSlides> shownAt{};
    std::array<double, kSlides> goneAt{};
    double gameAt = -1.0;
};
} // namespace

TEST_F(CutSceneRun, WithNoKeyTheSlidesFollowTheirTimelineEachWithItsSoundAndTheGameTakesOver)
{
    // The first sound starts with the state, before any frame.
    ASSERT_EQ(PlaysOf(kSounds[0]).size(), 0u) << "noted with the first frame";
    RunToGame();
    double expectedShown = 0.0;
    for (int i = 0; i < kSlides; ++i)
    {
        SCOPED_TRACE(kSounds[i]);
        const double length = i == 0 ? kFirstSlide : kLaterSlide;
        EXPECT_NEAR(shownAt[i], expectedShown, kSlack * (i + 1));
        EXPECT_NEAR(goneAt[i] - shownAt[i], length, kSlack);
        ASSERT_EQ(PlaysOf(kSounds[i]).size(), 1u);
        EXPECT_NEAR(Since(PlaysOf(kSounds[i])[0]), i == 0 ? 0.02 : shownAt[i] + 0.02, 0.021);
        // Each sound is stopped on the frame its slide has faded out.
        ASSERT_EQ(StopsOf(kSounds[i]).size(), 1u);
        EXPECT_NEAR(Since(StopsOf(kSounds[i])[0]), goneAt[i], 0.001);
        expectedShown += length;
    }
    // Then black at speed 2 (half a second) before the game state is entered at the exit's level.
    EXPECT_NEAR(gameAt, expectedShown + 0.5, kSlack * kSlides + 0.05);
    EXPECT_EQ(game->level, kNextLevel);
    EXPECT_EQ(game->loadedLevel, kNextLevel);
    FadeSystem* fades = FadeSystem::GetInstance();
    EXPECT_EQ(fades->currentOverlay, 0);
    EXPECT_EQ(fades->mode, FadeSystem::kFadingOut);
    EXPECT_FLOAT_EQ(fades->speed, 2.0f);
    for (GameObject* slide : scene->show.slides)
    {
        EXPECT_FALSE(slide->active);
    }
}

TEST_F(CutSceneRun, EscCutsOnlyTheSlideOnScreenWhichFadesOutFromWhereItIs)
{
    struct Case
    {
        const char* what;
        int slide;
        double pressAfter; // seconds after the slide appeared
        double length;     // how long that slide then stays
    };
    const Case cases[] = {
        {"first, fading in", 0, 0.5, 0.5 + 0.5},
        {"first, holding", 0, 2.0, 2.0 + 1.0},
        {"still, holding", 2, 1.5, 1.5 + 1.0},
        {"explosion, fading in", 4, 0.3, 0.3 + 0.3},
        {"still, fading out already", 3, 3.0, kLaterSlide},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Enter();
        bool pressed = false;
        RunToGame(
            [&](int slide, double shown)
            {
                const bool press = !pressed && slide == c.slide && shown >= c.pressAfter;
                pressed = pressed || press;
                return press;
            });
        for (int i = 0; i < kSlides; ++i)
        {
            const double length = i == c.slide ? c.length : (i == 0 ? kFirstSlide : kLaterSlide);
            EXPECT_NEAR(goneAt[i] - shownAt[i], length, kSlack) << "slide " << i;
        }
        // The cut slide's sound plays on until its fade-out ends, and the next one starts then.
        const double stop = StopsOf(kSounds[c.slide]).back();
        EXPECT_NEAR(Since(stop), goneAt[c.slide], 0.001);
        if (c.slide + 1 < kSlides)
        {
            EXPECT_NEAR(PlaysOf(kSounds[c.slide + 1]).back(), stop, 0.021);
        }
    }
}

TEST_F(CutSceneRun, EnteringAgainStartsOverAtTheFirstSlideWithItsSoundAndItsLongHold)
{
    // Leave half-way, with the third slide on screen holding, back to the game and in again.
    while (scene->currentSlide < 2 && gameTime - startedAt < 30.0)
    {
        Key(Vk::Escape, true);
        Frame(kFrameMs);
        Key(Vk::Escape, false);
        Frames(5);
    }
    Frames(60);
    ASSERT_EQ(scene->currentSlide, 2);
    ASSERT_FLOAT_EQ(Alpha(scene->show.slides[2]), 1.0f);
    EnterLevel(kNextLevel);
    Frames(5);
    Enter();
    ASSERT_EQ(scene->currentSlide, 0);
    EXPECT_EQ(PlaysOf(kSounds[0]).size(), 1u) << "noted with the next frame";
    Frame(kFrameMs);
    EXPECT_EQ(PlaysOf(kSounds[0]).size(), 2u);
    EXPECT_NEAR(PlaysOf(kSounds[0]).back(), startedAt + 0.02, 0.001);
    for (int i = 0; i < kSlides; ++i)
    {
        EXPECT_EQ(scene->show.slides[i]->active, i == 0) << "slide " << i;
    }
    const SpriteAnim* eyes = scene->show.slides[0]->GetComponent<SpriteAnim>();
    EXPECT_EQ(eyes->currentVariant, 7) << "rewound to the top row";
    RunToGame();
    EXPECT_NEAR(goneAt[0] - shownAt[0], kFirstSlide, kSlack);
    EXPECT_NEAR(goneAt[1] - shownAt[1], kLaterSlide, kSlack);
}

TEST_F(CutSceneRun, TheSlidesAreWindowSizedScreenQuadsAndTheExplosionEndsOnItsShortLastRow)
{
    for (GameObject* slide : scene->show.slides)
    {
        const Transform* at = slide->GetComponent<Transform>();
        EXPECT_FLOAT_EQ(at->scale.x, 1280.0f);
        EXPECT_FLOAT_EQ(at->scale.y, 720.0f);
        EXPECT_FLOAT_EQ(at->position.z, -1.2f);
    }
    const SpriteAnim* explosion = scene->show.slides[4]->GetComponent<SpriteAnim>();
    ASSERT_EQ(explosion->rows.size(), 11u);
    EXPECT_EQ(explosion->rows[0]->frames, 8);
    EXPECT_EQ(explosion->rows[10]->frames, 11);
    EXPECT_FALSE(explosion->rows[0]->loop);
    // The cursor stays hidden while the story plays.
    EXPECT_FALSE(InputSystem::GetInstance()->cursorObject->active);
}
