// Level 5 entered a second time through the level runner: however the first visit ended and however the
// level is entered again, the solid starts facing right as on the first entry, and the first Up tap
// beside the level's first crate grabs it.
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "game/objects/ZelCrateFreezeLogic.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/GameKeysRun.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/VirtualKeys.h"
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace
{
using namespace KestrelEngine;
namespace Vk = Platform::Vk;

// Level 5 is entered twice: once for the first visit and once again by EnterAgain.
constexpr int kLevel = 5;
constexpr float kCrateX = 512.0f;
// This caps the frames that AnswerDialogue runs and that the FramesUntil waits for the death
// tablet take.
constexpr int kDialogueLimit = 400;
// Enough for the walk from the spawn point up to the crate.
constexpr int kWalkFrames = 50;
// An Up tap of 160 ms.
constexpr int kTapFrames = 8;

// Each value is a way to leave the first visit, and FirstVisit asserts that it was reached. The
// declared order must match kNames in EndingName, because that table is indexed by the value.
enum class Ending
{
    AsEntered,
    HoldingTheCrate,
    FacingLeft,
    MidTurn,
    TurnCutByAJump,
    AsLiquidFacingLeft,
    AsGasFacingLeft,
    CrateFrozen,
    DiedAndRespawned,
    Dead,
};

// Restart calls EnterLevel directly. PauseRestartYes goes through the pause menu's Restart and
// then its Yes button.
enum class Reentry
{
    Restart,
    PauseRestartYes,
};

class CrateRevisit : public StatesTest::GameKeysRun,
                     public ::testing::WithParamInterface<std::tuple<Ending, Reentry>>
{
protected:
    // The key is down for exactly `frames` frames. The release takes effect only in whatever
    // frames the caller runs next.
    void Hold(int key, int frames)
    {
        Key(key, true);
        Frames(frames);
        Key(key, false);
    }
    // Return answers each line of the opening dialogue as it shows.
    void AnswerDialogue()
    {
        // Return toggles every frame, so each second frame is a fresh press. The loop runs at
        // least kSettleFrames frames even before any dialogue shows, and never stops with Return
        // down: the count starts at false, so it ends after an even number of frames (the
        // 400-frame cap is also even).
        bool down = false;
        for (int i = 0; i < kDialogueLimit && (down || i < kSettleFrames || Showing()); ++i)
        {
            down = !down;
            Key(Vk::Return, down);
            Frames(1);
        }
        Key(Vk::Return, false);
        Frames(kSettleFrames);
    }
    static bool Showing() { return ZelDialogueSystem::GetInstance()->IsShowing(); }
    // This relies on the spawn point. 50 frames of Right must bring the Solid beside the crate,
    // where the test expects the Up prompt to be active.
    void WalkUpToTheCrate()
    {
        Hold(Vk::Right, kWalkFrames);
        Frames(kSettleFrames);
    }
    // An ASSERT failing here returns only from this helper, as gtest fatal failures do in
    // subroutines. The test then goes on with EnterAgain. The two frames at the end let the last
    // input settle.
    void FirstVisit(Ending ending)
    {
        switch (ending)
        {
        case Ending::AsEntered:
            break;
        case Ending::HoldingTheCrate:
            WalkUpToTheCrate();
            Hold(Vk::Up, kTapFrames);
            ASSERT_EQ(Solid()->heldObject, Crate());
            break;
        case Ending::FacingLeft:
            Hold(Vk::Left, 20);
            ASSERT_TRUE(player->facingLeft);
            break;
        case Ending::MidTurn:
            // Three frames of Left starts the turn without finishing it, whereas 20 frames
            // completes it.
            Hold(Vk::Left, 3);
            ASSERT_TRUE(Solid()->turning);
            break;
        case Ending::TurnCutByAJump:
            // The jump comes one frame into the turn. The ten frames that follow leave the Solid
            // in the air.
            Hold(Vk::Left, 1);
            Hold(Vk::Space, 1);
            Frames(10);
            ASSERT_TRUE(Solid()->airborne);
            break;
        case Ending::AsLiquidFacingLeft:
            // Per the assert, 'S' switches to Liquid and 'D' switches to Gas. The form then turns
            // left.
            Hold('S', 1);
            Frames(kSettleFrames);
            Hold(Vk::Left, 20);
            ASSERT_EQ(player->formIndex, PlayerForm::Liquid);
            break;
        case Ending::AsGasFacingLeft:
            Hold('D', 1);
            Frames(kSettleFrames);
            Hold(Vk::Left, 20);
            ASSERT_EQ(player->formIndex, PlayerForm::Gas);
            break;
        case Ending::DiedAndRespawned:
            player->Kill();
            // The wait for the death tablet is capped at kDialogueLimit frames. Return answers it.
            FramesUntil([&] { return TabletOpen(); }, kDialogueLimit);
            Hold(Vk::Return, 1);
            FramesUntil([&] { return player->lifeState == LifeState::Alive && TabletClosed(); },
                        kDialogueLimit);
            Frames(kSettleFrames);
            ASSERT_EQ(player->lifeState, LifeState::Alive);
            break;
        case Ending::Dead:
            // The player is left dead, with no tablet answered, before the level is entered again.
            player->Kill();
            Frames(kSettleFrames);
            break;
        case Ending::CrateFrozen:
            WalkUpToTheCrate();
            Hold(Vk::LShift, 1);
            ASSERT_TRUE(Crate()->GetComponent<ZelCrateFreezeLogic>()->frozen);
            break;
        }
        Frames(2);
    }
    void EnterAgain(Reentry reentry)
    {
        if (reentry == Reentry::Restart)
        {
            EnterLevel(kLevel);
            return;
        }
        Hold(Vk::Escape, 1);
        UntilTabletOpen();
        ClickTablet(ZelPauseMenu::RestartButton);
        ClickTablet(ZelPauseMenu::YesButton);
        // The wait is for the pause tablet to close, capped at kAnimationLimit frames.
        FramesUntil([&] { return TabletClosed(); }, kAnimationLimit);
    }
    ZelPlayerSolid* Solid() const
    {
        // The Solid form object is read from the player's forms whatever form is current. This
        // lets its facing and held object be checked after a Liquid or Gas visit.
        return static_cast<ZelPlayerSolid*>(player->forms[PlayerForm::Solid].Form());
    }
    // The level's first object is taken to be the crate. at() throws if level 5 has no objects.
    GameObject* Crate() const { return game->ObjectsOf(kLevel).at(0); }
    bool ShownFlipped() const
    {
        // When no animation is set, ShownFlipped counts as not flipped.
        const SpriteAnim* shown = player->body->GetComponent<SpritesHandler>()->currentAnimation;
        return shown != nullptr && shown->flipX;
    }
};

TEST_P(CrateRevisit, TheFirstUpTapBesideTheCrateGrabsIt)
{
    const auto [ending, reentry] = GetParam();
    EnterLevel(kLevel);
    AnswerDialogue();
    FirstVisit(ending);
    EnterAgain(reentry);
    AnswerDialogue();
    ASSERT_EQ(player->formIndex, PlayerForm::Solid);
    // The body must be left of 412, that is 512 minus 100.
    ASSERT_LT(BodyPosition().x, kCrateX - 100.0f) << "back at the spawn point";
    // Facing right, as on the first entry, with the crate ahead: whichever way a form faced last.
    EXPECT_FALSE(player->facingLeft);
    EXPECT_FALSE(Solid()->facingLeft);
    EXPECT_FALSE(Solid()->targetFacingLeft);
    EXPECT_FALSE(ShownFlipped());

    WalkUpToTheCrate();
    ASSERT_TRUE(player->prompts[0]->active) << "the Up prompt beside the crate";
    ASSERT_EQ(Solid()->heldObject, nullptr);
    // A single 8-frame tap is given, then settling, and it must already grab the crate.
    Hold(Vk::Up, kTapFrames);
    Frames(kSettleFrames);
    EXPECT_EQ(Solid()->heldObject, Crate());
}

std::string EndingName(Ending ending)
{
    static const char* const kNames[] = {
        "AsEntered",          "HoldingTheCrate", "FacingLeft",  "MidTurn",          "TurnCutByAJump",
        "AsLiquidFacingLeft", "AsGasFacingLeft", "CrateFrozen", "DiedAndRespawned", "Dead"};
    // The name is looked up by the enum's underlying value, for example MidTurn is 3.
    return kNames[static_cast<int>(ending)];
}

// Combining 10 endings with 2 reentries gives 20 cases, named for example
// "MidTurn_PauseRestartYes".
INSTANTIATE_TEST_SUITE_P(
    FirstVisitEnds, CrateRevisit,
    ::testing::Combine(::testing::Values(Ending::AsEntered, Ending::HoldingTheCrate, Ending::FacingLeft,
                                         Ending::MidTurn, Ending::TurnCutByAJump, Ending::AsLiquidFacingLeft,
                                         Ending::AsGasFacingLeft, Ending::CrateFrozen,
                                         Ending::DiedAndRespawned, Ending::Dead),
                       ::testing::Values(Reentry::Restart, Reentry::PauseRestartYes)),
    [](const auto& info)
    {
        return EndingName(std::get<0>(info.param)) +
               (std::get<1>(info.param) == Reentry::Restart ? "_Restart" : "_PauseRestartYes");
    });
} // namespace
