/*
 * Checks the gas meter the player keeps across its forms. It drains by one unit a frame while the
 * Gas is shown and refills by one unit a frame in the Solid and the Liquid, up to 500, where
 * gasMeterFull turns true. The tests also pin when the meter stands still, what an empty meter
 * turns the Gas into depending on whether the Solid fits, and how D and an A, S and D chord
 * resolve. Every test drives whole frames through the PlayerForms fixture, so the meter is read
 * only after complete player updates.
 */
#include "PlayerFormsFixture.h"
#include "platform/VirtualKeys.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// A passage one 50-unit cell high: the Gas and the Liquid fit in it, the Solid does not.
const std::vector<std::string> kLowPassage = {
    "##########",
    "##########",
    "#...p....#",
    "##########",
};
// A point inside the open row of kLowPassage. InLowPassageAs moves the body here only after the
// form change, so the form starts in the low space.
const Vec3 kInPassage(200.0f, -100.0f, 0.0f);

// A room with a floor of 100-unit cells.
const std::vector<std::string> kRoom = {
    "##########",
    "#........#",
    "#...p....#",
    "##########",
};

// Adds two ways to reach a form: in open space with no layer, or inside the low passage.
class GasMeterTest : public PlayerTest::PlayerForms
{
protected:
    // A spawn leaves the player Solid, so only the other forms need a change. The ASSERT records a
    // failure and leaves this helper if the change did not take.
    void AsForm(int index)
    {
        SpawnOn(nullptr);
        if (index != PlayerForm::Solid)
        {
            player->ChangeState(index, false, nullptr);
        }
        ASSERT_EQ(player->formIndex, index);
    }

    // The layer's passage, as the given form.
    void InLowPassageAs(int index)
    {
        // The spawn and change happen at the layer's spawn point, so only afterwards is the body
        // set into the passage.
        SpawnOn(MakeLayer(kLowPassage, 50.0f));
        player->ChangeState(index, false, nullptr);
        ASSERT_EQ(player->formIndex, index);
        Body().position = kInPassage;
    }
};

// Ten frames at one unit a frame end at 490, so the spawn left the meter at 500, and draining
// clears gasMeterFull at once.
TEST_F(GasMeterTest, DrainsOneUnitAFrameAsGas)
{
    AsForm(PlayerForm::Gas);
    Frames(10);
    EXPECT_EQ(player->gasMeter, 490);
    EXPECT_FALSE(player->gasMeterFull);
}

// From 490 with the flag cleared, nine frames reach 499 with the flag still false. The tenth
// reaches 500 and sets it, and three more frames show the meter held at 500, not past it.
// SCOPED_TRACE labels a failure with the form's index.
TEST_F(GasMeterTest, RefillsOneUnitAFrameInTheOtherFormsAndIsFullAtItsMaximum)
{
    for (const int form : {PlayerForm::Solid, PlayerForm::Liquid})
    {
        SCOPED_TRACE(form);
        AsForm(form);
        player->gasMeter = 490;
        player->gasMeterFull = false;
        Frames(9);
        EXPECT_EQ(player->gasMeter, 499);
        EXPECT_FALSE(player->gasMeterFull);
        Frame();
        EXPECT_EQ(player->gasMeter, 500);
        EXPECT_TRUE(player->gasMeterFull);
        Frames(3);
        EXPECT_EQ(player->gasMeter, 500);
    }
}

// With noDeath set, the Gas refills instead of draining: 100 becomes 105 after five frames, and
// the form stays Gas instead of emptying toward a change.
TEST_F(GasMeterTest, WithoutDeathTheGasRefillsToo)
{
    AsForm(PlayerForm::Gas);
    player->noDeath = true;
    player->gasMeter = 100;
    player->gasMeterFull = false;
    Frames(5);
    EXPECT_EQ(player->gasMeter, 105);
    EXPECT_EQ(player->formIndex, PlayerForm::Gas);
}

// One reason for the meter to stand still: the level to play in, whether physics is halted, and
// whether a death is pending.
struct FrozenCase
{
    const char* name;
    int level;
    bool halted;
    bool deathPending;
};

TEST_F(GasMeterTest, StandsStillInTheMenuLevelWhilePhysicsIsHaltedAndWhileADeathIsPending)
{
    // Each case turns on only one of the three conditions, so a pass shows that this condition
    // alone freezes the meter.
    const FrozenCase cases[] = {
        {"menu level", 0, false, false},
        {"physics halted", kPlayLevel, true, false},
        {"death pending", kPlayLevel, false, true},
    };
    for (const FrozenCase& c : cases)
    {
        // The Gas would drain and the Liquid would refill, so 300 staying 300 in both shows that
        // neither ran.
        for (const int form : {PlayerForm::Gas, PlayerForm::Liquid})
        {
            SCOPED_TRACE(std::string(c.name) + (form == PlayerForm::Gas ? ", draining" : ", refilling"));
            // The level is set before AsForm so that the spawn happens in it.
            ZelGameLogic::GetInstance()->level = c.level;
            AsForm(form);
            player->gasMeter = 300;
            player->gasMeterFull = false;
            haltPhysics = c.halted;
            player->deathPending = c.deathPending;
            Frames(5);
            EXPECT_EQ(player->gasMeter, 300);
            // The halt and the pending death are cleared after each pass, so the next spawn and
            // change run normally.
            haltPhysics = false;
            player->deathPending = false;
        }
    }
}

// From 3, two frames leave 1 and the form is still Gas. The third frame empties the meter and, in
// open space, the player becomes Solid with the GasMove loop stopped.
TEST_F(GasMeterTest, AnEmptyMeterTurnsTheGasSolidWhereTheSolidFits)
{
    AsForm(PlayerForm::Gas);
    player->gasMeter = 3;
    Frames(2);
    EXPECT_EQ(player->formIndex, PlayerForm::Gas);
    Frame();
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_FALSE(Playing("GasMove"));
}

// In the passage the Solid would not fit, so emptying the meter from 1 in a single frame gives the
// Liquid instead, with its body active.
TEST_F(GasMeterTest, AnEmptyMeterTurnsTheGasLiquidWhereTheSolidDoesNotFit)
{
    InLowPassageAs(PlayerForm::Gas);
    player->gasMeter = 1;
    Frame();
    EXPECT_EQ(player->formIndex, PlayerForm::Liquid);
    EXPECT_TRUE(player->body->active);
}

// With the meter at 0, a D tap still changes to the Gas: GasMove plays once more and the gas body
// is placed 5 above the Solid's y. The empty meter then turns it back to Solid within the same
// frame, so the loop is no longer playing.
TEST_F(GasMeterTest, DWithAnEmptyMeterIsGasAndBackInTheSameFrame)
{
    AsForm(PlayerForm::Solid);
    player->gasMeter = 0;
    player->gasMeterFull = false;
    const float y = Body().position.y;
    const int gasPlays = Plays("GasMove");
    Tap('D');
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_EQ(Plays("GasMove"), gasPlays + 1);
    EXPECT_FALSE(Playing("GasMove"));
    EXPECT_FLOAT_EQ(Place(Gas().body).position.y, y + 5.0f);
}

// A, S and D held together for one frame as the Liquid end in the Gas, in the open room and in the
// low passage alike. The keys are released and one more frame is run before the next pass
// respawns.
TEST_F(GasMeterTest, ASAndDInOneFrameAsLiquidEndAsGas)
{
    for (const bool low : {false, true})
    {
        SCOPED_TRACE(low ? "the Solid does not fit" : "open room");
        if (low)
        {
            InLowPassageAs(PlayerForm::Liquid);
        }
        else
        {
            // In the open room the Solid first settles on the floor and only then changes to the
            // Liquid.
            SpawnOn(MakeLayer(kRoom));
            ASSERT_TRUE(Settle());
            player->ChangeState(PlayerForm::Liquid, false, nullptr);
        }
        Key('A', true);
        Key('S', true);
        Key('D', true);
        Frame();
        EXPECT_EQ(player->formIndex, PlayerForm::Gas);
        Key('A', false);
        Key('S', false);
        Key('D', false);
        Frame();
    }
}
} // namespace
