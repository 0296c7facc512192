// Pop-up triggers in a level: which prompt each form is shown (the Up prompt only where Up does
// something: here the wall switch under both areas), and which of two overlapping areas may take the
// prompt down.
#include "game/objects/ZelPopUpTrigger.h"
#include "DialogueLevelRun.h"

using namespace KestrelEngine;

namespace
{
constexpr int kNone = -1;
// Frames for a body put down on the floor to stand on it.
constexpr int kLanding = 3;

class PopUpRun : public ObjectsTest::DialogueLevelRun
{
protected:
    ZelPopUpTrigger* Area(int index) const { return Object(index)->GetComponent<ZelPopUpTrigger>(); }
    BoundingBox* BoxOf(int index) const { return Object(index)->GetComponent<BoundingBox>(); }
    // The prompt index shown, kNone for none.
    int Shown() const
    {
        for (int i = 0; i < ZelPlayer::kPromptCount; ++i)
        {
            if (player->shownPrompt != nullptr && player->shownPrompt == player->prompts[i])
            {
                return player->prompts[i]->active ? i : kNone;
            }
        }
        return kNone;
    }
    // x where the body overlaps only A, both, only B; and clear of both.
    float OnlyA() const { return XOf(PopUpA) - 40.0f; }
    float Both() const { return (XOf(PopUpA) + XOf(PopUpB)) * 0.5f; }
    float OnlyB() const { return XOf(PopUpB) + 40.0f; }
    float Clear() const { return XOf(PopUpA) - 200.0f; }
    // Stands at x and waits until the Solid is down: in a jump Up does nothing, so no Up prompt shows.
    void StandDownAt(float x)
    {
        StandAt(x);
        Frames(kLanding);
    }
};
} // namespace

TEST_F(PopUpRun, EachSettingShowsItsPromptToItsForms)
{
    struct Case
    {
        int promptId;
        int formMode;
        int form;
        int shown;
    };
    const Case cases[] = {
        {0, 0, PlayerForm::Solid, 0},     {0, 0, PlayerForm::Liquid, kNone}, {0, 0, PlayerForm::Gas, kNone},
        {0, 2, PlayerForm::Solid, 0},     {0, 2, PlayerForm::Gas, kNone},    {0, 1, PlayerForm::Liquid, 0},
        {0, 1, PlayerForm::Gas, 0},       {0, 1, PlayerForm::Solid, kNone},  {0, 5, PlayerForm::Solid, kNone},
        {1, 0, PlayerForm::Liquid, 1},    {1, 1, PlayerForm::Solid, kNone},  {1, 0, PlayerForm::Gas, kNone},
        {2, 0, PlayerForm::Solid, kNone}, {-1, 0, PlayerForm::Solid, kNone},
    };
    for (const bool switchThere : {true, false})
    {
        // Without the switch Up does nothing in the areas: the Up prompt stays down, the Space one not.
        Object(WallSwitch)->SetActive(switchThere);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "prompt " << c.promptId << ", form mode " << c.formMode
                                            << ", form " << c.form << (switchThere ? "" : ", no switch"));
            StandDownAt(Clear());
            player->ChangeState(c.form, true, nullptr);
            ASSERT_EQ(player->formIndex, c.form);
            Area(PopUpA)->promptId = c.promptId;
            Area(PopUpA)->formMode = c.formMode;
            StandDownAt(OnlyA());
            EXPECT_EQ(Shown(), switchThere || c.shown != ZelPopUpTrigger::kUpPrompt ? c.shown : kNone);
            EXPECT_EQ(player->popUpBox, BoxOf(PopUpA)) << "the area claims the prompt whatever it shows";
            StandAt(Clear());
            EXPECT_EQ(Shown(), kNone) << "leaving takes it down";
        }
    }
}

TEST_F(PopUpRun, OfTwoOverlappingAreasOnlyTheLastClaimantTakesThePromptDown)
{
    // A is updated before B: standing in both, B claims the prompt.
    StandDownAt(Both());
    EXPECT_EQ(Shown(), ZelPopUpTrigger::kUpPrompt);
    EXPECT_EQ(player->popUpBox, BoxOf(PopUpB));

    // Stepping out of B alone: B sees the player gone, but A claimed the prompt first this frame.
    StandDownAt(OnlyA());
    EXPECT_EQ(Shown(), ZelPopUpTrigger::kUpPrompt);
    EXPECT_EQ(player->popUpBox, BoxOf(PopUpA));
    Frames(3);
    EXPECT_EQ(Shown(), ZelPopUpTrigger::kUpPrompt);

    // Out of A into B alone: A no longer holds the claim by the time it could hide the prompt.
    StandDownAt(Both());
    StandDownAt(OnlyB());
    EXPECT_EQ(Shown(), ZelPopUpTrigger::kUpPrompt);
    EXPECT_EQ(player->popUpBox, BoxOf(PopUpB));

    StandDownAt(Clear());
    EXPECT_EQ(Shown(), kNone);
}
