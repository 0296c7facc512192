/*
 * Tests Timer against the engine's frame delta. The tests expect each Check to add one delta, and
 * the check that brings the total to the duration answers true and starts the count over. The
 * fixture sets the delta on the engine singleton and counts checks until a timer fires. Other
 * tests cover changing the duration, Reset, the id counter, the records kept by Factory, and ids
 * that name no timer.
 */
#include "engine/core/Timer.h"
#include "CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
class TimerTest : public ::testing::Test
{
protected:
    void SetFrameDelta(double seconds) { GameEngine::GetInstance()->frameDelta = seconds; }

    // The number of the check that first answers true, or 0 when none of the first 100 does.
    static int ChecksUntilFired(int id)
    {
        for (int check = 1; check <= 100; ++check)
        {
            if (Timer::GetInstance()->Check(id))
            {
                return check;
            }
        }
        return 0;
    }

    TestSupport::TempResources resources; // the engine reads its configuration from here
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(TimerTest, FiresOnTheCheckThatReachesTheDurationThenStartsOver)
{
    struct Case
    {
        float duration;
        double frameDelta;
        int firesOn;
    };
    // At 0.025 a 0.1 s timer fires on the fourth check. A zero duration fires on the first check.
    // A 5 s delta is held to 0.05, so 0.1 s needs two checks.
    const Case cases[] = {
        {0.1f, 0.025, 4}, {0.1f, 0.02, 6}, // five steps of 0.02 add up to 0.099999994
        {0.0f, 0.02, 1},  {0.1f, 5.0, 2},  // a long pause counts as 0.05
        {0.1f, 0.05, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.frameDelta);
        SetFrameDelta(c.frameDelta);
        const int id = Timer::GetInstance()->AddTimer(c.duration);
        EXPECT_EQ(ChecksUntilFired(id), c.firesOn);
        // The second count gives the same number only if firing starts the timer over.
        EXPECT_EQ(ChecksUntilFired(id), c.firesOn);
    }
}

TEST_F(TimerTest, ShorterDurationFiresOnTheNextCheckAndResetStartsOver)
{
    SetFrameDelta(0.02);
    Timer* timer = Timer::GetInstance();
    const int id = timer->AddTimer(1.0f);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_FALSE(timer->Check(id));
    }
    // After five checks at 0.02, 0.1 s has run, which is already past the new 0.05, so the very
    // next check fires.
    timer->SetDuration(id, 0.05f);
    EXPECT_TRUE(timer->Check(id));

    timer->SetDuration(id, 0.05f);
    timer->Check(id);
    timer->Check(id);
    // Two checks have run 0.04 s since the last firing. Without Reset a third check would reach
    // 0.06 and fire on check 1 instead of check 3.
    timer->Reset(id);
    EXPECT_EQ(ChecksUntilFired(id), 3);
}

TEST_F(TimerTest, IdsFollowOneCounterAndRecordsBelongToTheFactory)
{
    const std::size_t owned = Factory::GetInstance()->ownedObjects.size();
    const int first = Timer::GetInstance()->AddTimer(1.0f);
    const int second = Timer::GetInstance()->AddTimer(1.0f);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(Factory::GetInstance()->ownedObjects.size(), owned + 2);
}

TEST_F(TimerTest, UnknownIdAnswersFalseAndChangesNothing)
{
    SetFrameDelta(0.02);
    Timer* timer = Timer::GetInstance();
    EXPECT_FALSE(timer->Check(12345));
    timer->Reset(12345);
    timer->SetDuration(12345, 0.0f);
    // Check, Reset and SetDuration on an unknown id must not create a record. This assertion needs
    // the list to be empty when the test starts.
    EXPECT_TRUE(timer->timers.empty());
}
