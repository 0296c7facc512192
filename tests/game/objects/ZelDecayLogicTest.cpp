// Crumbling platforms: the countdown from the first standing frame, the break, the hiding and a revisit.
#include "game/objects/ZelDecayLogic.h"
#include "ObjectLevelRun.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Timer.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"

using namespace KestrelEngine;

namespace
{
constexpr double kFrame = 0.02;

class DecayRun : public ObjectsTest::ObjectLevelRun
{
protected:
    void SetUp() override { EnterLevel(kObjectLevel); }

    GameObject* PlatformObject() const { return Object(Platform); }
    RigidBody* PlatformBody() const { return Part<RigidBody>(Platform); }

    // The player's body rests on the platform this frame, as the contact rules leave it.
    void Stand() const
    {
        PlatformBody()->lastToucher = player->bodyRigidBody;
        PlatformBody()->bodyContactFlags = kContactBottom;
        player->bodyRigidBody->bodyContactFlags = kContactBottom;
    }
    void Leave() const
    {
        PlatformBody()->lastToucher = nullptr;
        PlatformBody()->bodyContactFlags = 0;
    }

    // Game times, from the start of the first standing frame, at which the platform cracked, gave way
    // and was hidden (-1 when it did not within the frames run).
    struct Timeline
    {
        double crack = -1.0, gaveWay = -1.0, hidden = -1.0;
    };
    Timeline RunStanding(int standingFrames, int frames)
    {
        Timeline seen;
        const double start = gameTime;
        for (int i = 0; i < frames; ++i)
        {
            if (i < standingFrames)
            {
                Stand();
            }
            else if (i == standingFrames)
            {
                Leave();
            }
            Frames(1);
            Note(seen.crack, Showing(PlatformObject()) == "PlatformBreak", start);
            Note(seen.gaveWay, !PlatformBody()->enabled, start);
            Note(seen.hidden, PlatformObject()->hidden, start);
        }
        return seen;
    }
    void Note(double& at, bool happened, double start) const
    {
        if (at < 0.0 && happened)
        {
            at = gameTime - start;
        }
    }
};
} // namespace

TEST_F(DecayRun, CracksGivesWayAndHidesOnItsTimeline)
{
    const Timeline seen = RunStanding(200, 200);
    EXPECT_NEAR(seen.crack, 0.6, kFrame + 1e-6);
    EXPECT_NEAR(seen.gaveWay, 1.0, kFrame + 1e-6);
    // Fifteen cells from the crack, each shown for whole frames: 0.09 s lasts five 20 ms frames.
    EXPECT_NEAR(seen.hidden, seen.crack + 15 * 5 * kFrame, kFrame + 1e-6);
    ASSERT_EQ(PlaysOf("PlatformCrumble").size(), 1u);
    EXPECT_FALSE(PlatformObject()->hidden && !PlatformObject()->active) << "hidden, still active";
    EXPECT_TRUE(PlatformObject()->active);
}

TEST_F(DecayRun, GivingWayTakesTheRidersFooting)
{
    for (int i = 0; i < 100 && PlatformBody()->enabled; ++i)
    {
        Stand();
        Frames(1);
    }
    ASSERT_FALSE(PlatformBody()->enabled);
    EXPECT_EQ(player->bodyRigidBody->bodyContactFlags & kContactBottom, 0);
}

TEST_F(DecayRun, ABodyThatLandsAndLeavesStillBringsItDown)
{
    const Timeline seen = RunStanding(1, 120);
    EXPECT_NEAR(seen.crack, 0.6, kFrame + 1e-6);
    EXPECT_NEAR(seen.gaveWay, 1.0, kFrame + 1e-6);
}

TEST_F(DecayRun, NothingStandingNothingHappens)
{
    const Timeline seen = RunStanding(0, 120);
    EXPECT_LT(seen.crack, 0.0);
    EXPECT_LT(seen.gaveWay, 0.0);
    EXPECT_EQ(Showing(PlatformObject()), "DisappearingPlatform");
}

TEST_F(DecayRun, SixtyFramesASecondCrackAtPointSixAndBreakAtOne)
{
    // The platform alone, stepped by hand at 1/60 s: entity update as the frame loop runs it.
    GameObject* platform = PlatformObject();
    GameEngine::GetInstance()->frameDelta = 1.0 / 60.0;
    const SoundData* crumble = ZelSoundManager::GetInstance()->Table().at("PlatformCrumble");
    int crack = -1, gaveWay = -1, sounded = -1, hidden = -1;
    for (int step = 1; step <= 180; ++step)
    {
        if (step == 1)
        {
            Stand();
        }
        platform->Update();
        auto note = [step](int& at, bool happened)
        {
            if (at < 0 && happened)
            {
                at = step;
            }
        };
        note(crack, Showing(platform) == "PlatformBreak");
        note(gaveWay, !PlatformBody()->enabled);
        note(sounded, crumble->playing);
        note(hidden, platform->hidden);
    }
    EXPECT_NEAR(crack, 36, 1);
    EXPECT_NEAR(gaveWay, 60, 1);
    EXPECT_EQ(sounded, gaveWay);
    // Fifteen cells of 0.09 s, each shown for six whole steps.
    EXPECT_NEAR(hidden, crack + 15 * 6, 1);
}

TEST_F(DecayRun, ARevisitRestoresABrokenPlatformWithTheSameTimers)
{
    RunStanding(200, 200);
    ASSERT_TRUE(PlatformObject()->hidden);
    const ZelDecayLogic* decay = Part<ZelDecayLogic>(Platform);
    const int breakTimer = decay->breakTimer;
    const int crackTimer = decay->crackTimer;

    EnterLevel(0);
    const size_t timers = Timer::GetInstance()->timers.size();
    EnterLevel(kObjectLevel);
    EXPECT_EQ(Timer::GetInstance()->timers.size(), timers) << "a reset makes no timer";
    EXPECT_EQ(decay->breakTimer, breakTimer);
    EXPECT_EQ(decay->crackTimer, crackTimer);
    EXPECT_FALSE(PlatformObject()->hidden);
    EXPECT_TRUE(PlatformBody()->enabled);
    EXPECT_FALSE(decay->decaying);
    EXPECT_EQ(Showing(PlatformObject()), "DisappearingPlatform");
    EXPECT_EQ(Animation(PlatformObject(), "PlatformBreak")->currentFrame, 0);

    const Timeline again = RunStanding(200, 200);
    EXPECT_NEAR(again.crack, 0.6, kFrame + 1e-6);
    EXPECT_NEAR(again.gaveWay, 1.0, kFrame + 1e-6);
}
