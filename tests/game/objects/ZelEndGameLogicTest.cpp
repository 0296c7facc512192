// The end-game sequence played through the level runner on level 46 of tests/game/states/levels: a
// scientist on the fixture floor with its end zone further right, then the end scene and back to the
// menu level.
#include "game/objects/ZelEndGameLogic.h"
#include "engine/core/ArchetypeLoader.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/player/PlayerIds.h"
#include "game/states/LevelRun.h"
#include "game/states/ZelCutScene.h"
#include "game/states/ZelEndScene.h"
#include "platform/VirtualKeys.h"
#include <iterator>
#include <string>
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr int kEndLevel = 46;
constexpr float kFloorTop = -608.0f;
// The zone spans x 1236 .. 1364 over the floor.
constexpr float kZoneX = 1300.0f;
constexpr float kBesideZoneX = 1120.0f;
// HeadTurn 4 x 0.15 s, IdleLeft 4 x 0.2 s, TakeGun 8 x 0.2 s, IdleAim 4 x 0.2 s.
constexpr double kShotAfter = 0.6 + 0.8 + 1.6 + 0.8;

// One animation of the chain: its frames and seconds per frame.
struct Step
{
    const char* name;
    int frames;
    double seconds;
};

// About 3.8 s: each of the chain's 20 frames may wait up to one 20 ms frame longer.
void ExpectShotTime(double afterEntering)
{
    EXPECT_GE(afterEntering, kShotAfter - 1e-6);
    EXPECT_LE(afterEntering, kShotAfter + 20 * 0.02 + 1e-6);
}

// A change of the scientist's animation and the game time it was seen at.
struct Shown
{
    std::string name;
    double at;
};

class EndGameRun : public StatesTest::LevelRun
{
protected:
    EndGameRun()
    {
        resources.Write("Objects/TestScientist.txt",
                        "GameObject Scientist null 1 0.1\nEndGame 1300 -544 0 128 192\n");
        EnterLevel(kEndLevel);
        Frames(25);
    }

    GameObject* Scientist() const { return game->ObjectsOf(kEndLevel).at(0); }
    ZelEndGameLogic* Logic() const { return Scientist()->GetComponent<ZelEndGameLogic>(); }
    SpritesHandler* Sprites() const { return Scientist()->GetComponent<SpritesHandler>(); }

    void PlaceBesideZone()
    {
        player->Teleport(Vec3(kBesideZoneX, kFloorTop + 50.0f, 0.0f));
        player->body->GetComponent<Transform>()->velocity = Vec3();
        Frames(5);
    }

    // Holds Right from beside the zone until the sequence runs; the game time it started.
    double WalkIn()
    {
        PlaceBesideZone();
        Key(Vk::Right, true);
        FramesUntil([&] { return Logic()->running; }, 100);
        EXPECT_TRUE(Logic()->running) << "the player never entered the zone";
        return gameTime;
    }

    // Frames until "Endshoot" has played once more than before, noting the scientist's animations.
    std::vector<Shown> RunToShot()
    {
        const std::size_t shotsBefore = PlaysOf("Endshoot").size();
        std::vector<Shown> seen{{Sprites()->currentName, gameTime}};
        auto note = [&]
        {
            if (Sprites()->currentName != seen.back().name)
            {
                seen.push_back({Sprites()->currentName, gameTime});
            }
        };
        FramesUntil(
            [&]
            {
                note();
                return PlaysOf("Endshoot").size() > shotsBefore;
            },
            400);
        return seen;
    }

    // Through the end scene (Esc on every page) back to the main game state.
    void SkipEndScene()
    {
        FramesUntilState(ZelEndScene::GetInstance(), 100);
        ASSERT_EQ(Current(), ZelEndScene::GetInstance());
        for (int frame = 0; frame < 2000 && !InGame(); ++frame)
        {
            Key(Vk::Escape, frame % 20 == 19);
            Frame(kFrameMs);
        }
        Key(Vk::Escape, false);
        ASSERT_TRUE(InGame());
    }
};
} // namespace

TEST_F(EndGameRun, TheZoneLocksThePlayerAndTheShotComesAfterTheFourAnimationsThenTheEndSceneAndTheMenu)
{
    EXPECT_EQ(Sprites()->currentName, ZelEndGameLogic::kIdleRight);
    ZelCutScene::GetInstance()->currentSlide = 3;
    player->wokeUp = true;
    player->noDeath = true;
    const double entered = WalkIn();
    EXPECT_TRUE(player->inputLocked);
    EXPECT_FLOAT_EQ(player->cameraDepthOffset, -0.5f);
    EXPECT_FALSE(Logic()->endZone->active) << "spent while the sequence runs";
    // Held Right and a form key change nothing until the shot.
    Frames(5);
    const float lockedX = BodyPosition().x;
    Key('S', true);
    Frames(1);
    Key('S', false);
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    const SpriteAnim* idle = player->body->GetComponent<SpritesHandler>()->GetAnimation("Idle");
    EXPECT_EQ(player->body->GetComponent<SpritesHandler>()->currentName, "Idle");
    EXPECT_TRUE(idle->flipX) << "the player faces the scientist";

    const std::vector<Shown> seen = RunToShot();
    EXPECT_NEAR(BodyPosition().x, lockedX, 1.0f);
    ASSERT_EQ(PlaysOf("Endshoot").size(), 1u);
    ExpectShotTime(PlaysOf("Endshoot")[0] - entered);
    // Each animation in turn for its frames, each frame lasting from its time to the first 20 ms frame
    // at or after it.
    const Step steps[] = {{ZelEndGameLogic::kHeadTurn, 4, 0.15},
                          {ZelEndGameLogic::kIdleLeft, 4, 0.2},
                          {ZelEndGameLogic::kTakeGun, 8, 0.2},
                          {ZelEndGameLogic::kIdleAim, 4, 0.2},
                          {ZelEndGameLogic::kShoot, 0, 0.0}};
    ASSERT_EQ(seen.size(), std::size(steps));
    for (std::size_t i = 0; i < seen.size(); ++i)
    {
        SCOPED_TRACE(steps[i].name);
        EXPECT_EQ(seen[i].name, steps[i].name);
        if (i + 1 < seen.size())
        {
            const double lasted = seen[i + 1].at - (i == 0 ? entered : seen[i].at);
            EXPECT_GE(lasted, steps[i].frames * steps[i].seconds - 1e-6);
            EXPECT_LE(lasted, steps[i].frames * (steps[i].seconds + 0.02) + 1e-6);
        }
    }
    EXPECT_NEAR(seen.back().at, PlaysOf("Endshoot")[0], 1e-9) << "\"Shoot\" shows with the sound";

    // The game is set for a new start from the menu level.
    EXPECT_FALSE(player->inputLocked);
    EXPECT_FALSE(player->noDeath) << "inverted by the shot";
    EXPECT_FALSE(player->wokeUp);
    EXPECT_EQ(game->level, 0);
    EXPECT_EQ(game->menuScreen, 0);
    EXPECT_EQ(ZelCutScene::GetInstance()->currentSlide, 0);
    const FadeSystem* fades = FadeSystem::GetInstance();
    EXPECT_EQ(fades->pendingState, ZelEndScene::GetInstance());
    EXPECT_EQ(fades->currentOverlay, 0);
    EXPECT_FLOAT_EQ(fades->speed, 2.0f);
    // "Shoot" for one frame; the scientist then stands aiming while the screen fades.
    Key(Vk::Right, false);
    Frames(1);
    EXPECT_EQ(Sprites()->currentName, ZelEndGameLogic::kIdleAim);

    SkipEndScene();
    EXPECT_EQ(game->level, 0);
    EXPECT_EQ(game->loadedLevel, 0);
    EXPECT_EQ(game->menuScreen, 0);
    EXPECT_TRUE(game->menuBackground->active);
}

TEST_F(EndGameRun, ASecondGameInTheSameRunEndsTooBecauseARevisitArmsTheZoneAgain)
{
    WalkIn();
    RunToShot();
    Key(Vk::Right, false);
    SkipEndScene();
    EnterLevel(kEndLevel);
    EXPECT_TRUE(Logic()->endZone->active);
    EXPECT_FALSE(Logic()->running);
    EXPECT_EQ(Sprites()->currentName, ZelEndGameLogic::kIdleRight);
    EXPECT_FALSE(Sprites()->GetAnimation(ZelEndGameLogic::kIdleAim)->IsFinished()) << "rewound";
    const double entered = WalkIn();
    RunToShot();
    Key(Vk::Right, false);
    ASSERT_EQ(PlaysOf("Endshoot").size(), 2u);
    ExpectShotTime(PlaysOf("Endshoot")[1] - entered);
    SkipEndScene();
}

// A game finished with the test keys on comes back to the menu level without them: a digit is then
// just a key.
TEST_F(EndGameRun, TheTestKeysAreOffWhenTheEndSceneHandsBackTheMenuLevel)
{
    Key(Vk::F1, true);
    Frames(1);
    Key(Vk::F1, false);
    ASSERT_TRUE(game->debugMode);
    Key(Vk::F4, true);
    Frames(1);
    Key(Vk::F4, false);
    ASSERT_TRUE(debugDraw);
    WalkIn();
    RunToShot();
    Key(Vk::Right, false);
    SkipEndScene();
    Frames(50);
    EXPECT_FALSE(game->debugMode);
    EXPECT_FALSE(debugDraw) << "the collider outlines go with the test keys";
    Key('3', true);
    Frames(1);
    Key('3', false);
    Frames(100);
    EXPECT_EQ(game->level, 0);
}

TEST_F(EndGameRun, TheZoneAnswersOnlyAtItsOwnDepthAndTurnsALiquidSolid)
{
    struct Case
    {
        const char* what;
        int form;
        float zoneZ;
        bool enters;
    };
    const Case cases[] = {
        {"solid", PlayerForm::Solid, 0.0f, true},
        {"liquid", PlayerForm::Liquid, 0.0f, true},
        {"zone on another depth", PlayerForm::Solid, -1.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // By way of the menu level, as a new game comes back here.
        EnterLevel(0);
        Frames(2);
        EnterLevel(kEndLevel);
        Frames(25);
        Logic()->endZone->GetComponent<Transform>()->position.z = c.zoneZ;
        if (c.form == PlayerForm::Liquid)
        {
            Key('S', true);
            Frames(1);
            Key('S', false);
            Frames(1);
            ASSERT_EQ(player->formIndex, PlayerForm::Liquid);
        }
        player->Teleport(Vec3(kZoneX, kFloorTop + 40.0f, 0.0f));
        Frames(3);
        EXPECT_EQ(Logic()->running, c.enters);
        EXPECT_EQ(player->inputLocked, c.enters);
        EXPECT_EQ(player->formIndex, c.enters ? PlayerForm::Solid : c.form);
        // Off its depth the zone is armed again every frame.
        EXPECT_EQ(Logic()->endZone->active, !c.enters);
        Logic()->endZone->GetComponent<Transform>()->position.z = 0.0f;
    }
}

TEST_F(EndGameRun, TheRecordPlacesTheZoneBoxAndMirrorsEveryScientistSheet)
{
    const GameObject* zone = Logic()->endZone;
    const BoundingBox* box = zone->GetComponent<BoundingBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ownerTransform, nullptr) << "placed once, not following";
    EXPECT_FLOAT_EQ(box->left, 1236.0f);
    EXPECT_FLOAT_EQ(box->right, 1364.0f);
    EXPECT_FLOAT_EQ(box->top, -448.0f);
    EXPECT_FLOAT_EQ(box->bottom, -640.0f);
    struct Sheet
    {
        const char* name;
        int frames, variants;
        bool loop;
    };
    const Sheet sheets[] = {{"IdleRight", 4, 1, true}, {"HeadTurn", 4, 1, false}, {"IdleLeft", 4, 1, false},
                            {"TakeGun", 4, 2, false},  {"IdleAim", 4, 1, false},  {"Shoot", 1, 1, false}};
    for (const Sheet& s : sheets)
    {
        const SpriteAnim* anim = Sprites()->GetAnimation(s.name);
        ASSERT_NE(anim, nullptr) << s.name;
        EXPECT_EQ(anim->frames, s.frames) << s.name;
        EXPECT_EQ(anim->variants, s.variants) << s.name;
        EXPECT_EQ(anim->loop, s.loop) << s.name;
        EXPECT_TRUE(anim->flipX) << s.name;
    }
}

TEST_F(EndGameRun, TheShippedArchetypeBuildsCleanlyAndAShortRecordIsReportedOnce)
{
    resources.Write("Objects/ShortScientist.txt", "GameObject Scientist null 1 0\nEndGame 10 20\n");
    struct Case
    {
        const char* archetype;
        int errorLines;
    };
    const Case cases[] = {{"EndGame", 0}, {"ShortScientist", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.archetype);
        CoreTest::LogCapture log;
        GameObject* made = LoadArchetypeObject(c.archetype);
        EXPECT_EQ(log.LineCount(), c.errorLines) << log.Text();
        if (c.errorLines > 0)
        {
            EXPECT_NE(log.Text().find(std::string(c.archetype) + ".txt"), std::string::npos) << log.Text();
        }
        ASSERT_TRUE(made->HasComponent<ZelEndGameLogic>());
        EXPECT_EQ(made->GetComponent<ZelEndGameLogic>()->name, "EndGame");
        ASSERT_TRUE(made->HasComponent<SpritesHandler>());
        EXPECT_EQ(made->GetComponent<SpritesHandler>()->animations.size(), 6u);
        EXPECT_EQ(made->GetComponent<SpritesHandler>()->currentName, ZelEndGameLogic::kIdleRight);
        ASSERT_NE(made->GetComponent<ZelEndGameLogic>()->endZone, nullptr);
    }
}
