// Dialogue triggers in a level: what starts a dialogue, what holds the bodies, and when a trigger stays
// quiet.
#include "game/objects/ZelDialogueTrigger.h"
#include "DialogueLevelRun.h"
#include "engine/core/CoreTestSupport.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/ui/ZelFont.h"
#include <functional>

using namespace KestrelEngine;
using Platform::Vk::Return;
using Platform::Vk::Up;

namespace
{
// HaltTrigger, FreeTrigger, UpTrigger and MissingTrigger are indices of trigger objects in the
// dialogue level this fixture enters.
class DialogueTriggerRun : public ObjectsTest::DialogueLevelRun
{
protected:
    ZelDialogueTrigger* Trigger(int index) const { return Object(index)->GetComponent<ZelDialogueTrigger>(); }
    // Standing 200 left of HaltTrigger is the spot these tests treat as outside every trigger.
    // Re-entering from there counts as a fresh entry.
    void LeaveTriggers() { StandAt(XOf(HaltTrigger) - 200.0f); }
    ZelPlayerSolid* Solid() const
    {
        // The static_cast holds only while the Solid slot holds a ZelPlayerSolid.
        return static_cast<ZelPlayerSolid*>(player->forms[PlayerForm::Solid].Form());
    }
};
} // namespace

TEST_F(DialogueTriggerRun, EnteringShowsTheBoxPortraitAndFirstVoiceThenEnterGoesLineByLine)
{
    ASSERT_TRUE(BoxHidden());
    const BoundingBox* area = Object(HaltTrigger)->GetComponent<BoundingBox>();
    // A 64 x 128 area comes from the level record's scale, since this trigger has no box record.
    EXPECT_EQ(area->width, 64.0f) << "without a box record the area is the level record's scale";
    EXPECT_EQ(area->height, 128.0f);
    // Entering shows the box, sets haltPhysics and plays "Dialogue" in the same step. The first
    // line's text and voice appear one frame later.
    StandAt(XOf(HaltTrigger));
    EXPECT_TRUE(BoxShown());
    EXPECT_TRUE(haltPhysics);
    EXPECT_EQ(dialogue->currentId, kHaltId);
    EXPECT_EQ(PlaysOf("Dialogue").size(), 1u);
    Frames(1);
    EXPECT_EQ(dialogue->font->text, "FIRST LINE");
    EXPECT_EQ(PlaysOf("ScientistVoice1").size(), 1u);

    // LiftCrate gives the raised height. While physics is halted the crate must still be at it ten
    // frames on.
    const float lifted = LiftCrate();
    Frames(10);
    EXPECT_EQ(CrateY(), lifted) << "bodies stand still while the dialogue halts physics";

    // Enter held for several frames moves on one line only.
    Key(Return, true);
    Frames(5);
    Key(Return, false);
    Frames(1);
    EXPECT_EQ(dialogue->font->text, "SECOND LINE");
    EXPECT_FALSE(VoicePlaying("ScientistVoice1")) << "Enter cuts the line's voice";
    EXPECT_EQ(PlaysOf("ScientistVoice2").size(), 1u);
    Press(Return);
    EXPECT_EQ(dialogue->font->text, "THIRD LINE");
    EXPECT_EQ(PlaysOf("ScientistVoice3").size(), 1u);
    EXPECT_TRUE(BoxShown());

    // The third Enter ends the three-line dialogue: box hidden, halt cleared, currentId -1, voice
    // stopped.
    Press(Return);
    EXPECT_TRUE(BoxHidden());
    EXPECT_FALSE(haltPhysics);
    EXPECT_EQ(dialogue->currentId, -1);
    EXPECT_FALSE(VoicePlaying("ScientistVoice3"));
    Frames(10);
    EXPECT_LT(CrateY(), lifted) << "bodies fall again once the dialogue is over";
    // Staying inside after the end does not restart it; the trigger needs a leave and a return.
    EXPECT_TRUE(BoxHidden()) << "standing on inside the trigger does not start it again";
    EXPECT_EQ(PlaysOf("ScientistVoice1").size(), 1u);

    // Leaving and coming back starts it again, without the trigger's sound this time.
    LeaveTriggers();
    StandAt(XOf(HaltTrigger));
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(PlaysOf("Dialogue").size(), 1u);
    Frames(1);
    EXPECT_EQ(PlaysOf("ScientistVoice1").size(), 2u);
}

TEST_F(DialogueTriggerRun, WithoutHaltBodiesKeepMovingDuringTheDialogue)
{
    // FreeTrigger does not halt physics, so the lifted crate falls while the box is shown.
    StandAt(XOf(FreeTrigger));
    ASSERT_TRUE(BoxShown());
    EXPECT_FALSE(haltPhysics);
    const float lifted = LiftCrate();
    Frames(10);
    EXPECT_LT(CrateY(), lifted);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(dialogue->font->text, "FREE ONE");
}

TEST_F(DialogueTriggerRun, ACancelledDialogueStopsItsVoiceAndTheNextOneSpeaksItsFirstLine)
{
    StandAt(XOf(HaltTrigger));
    Frames(1);
    ASSERT_TRUE(VoicePlaying("ScientistVoice1"));
    ASSERT_TRUE(dialogue->voiceStarted);

    // Cancel hides the box, resets currentId to -1, clears the halt, stops the voice and clears
    // voiceStarted.
    dialogue->Cancel();
    EXPECT_TRUE(BoxHidden());
    EXPECT_EQ(dialogue->currentId, -1);
    EXPECT_FALSE(haltPhysics);
    EXPECT_FALSE(VoicePlaying("ScientistVoice1")) << "the cancelled line's voice stops";
    EXPECT_FALSE(dialogue->voiceStarted);
    Frames(3);
    EXPECT_TRUE(BoxHidden()) << "the player still inside does not restart it";

    StandAt(XOf(FreeTrigger));
    ASSERT_TRUE(BoxShown());
    // The next dialogue's first line is shown on the frame the box opens. Its voice,
    // ScientistVoice4, plays one frame later.
    EXPECT_EQ(dialogue->font->text, "FREE ONE") << "the frame that shows the box shows its first line";
    Frames(1);
    EXPECT_EQ(PlaysOf("ScientistVoice4").size(), 1u) << "the next dialogue's first line has its voice";
}

TEST_F(DialogueTriggerRun, AnUpTriggerStartsOnEveryUpPressInsideWithItsSound)
{
    // An Up trigger ignores plain entry and waits for an Up press.
    StandAt(XOf(UpTrigger));
    Frames(5);
    EXPECT_TRUE(BoxHidden()) << "entering alone does nothing";

    // Each round an Up press inside starts the dialogue and sounds "Dialogue" once more, so the
    // count equals the round number.
    for (std::size_t round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        Press(Up);
        ASSERT_TRUE(BoxShown());
        EXPECT_TRUE(haltPhysics);
        EXPECT_EQ(dialogue->font->text, "UP LINE");
        EXPECT_EQ(PlaysOf("Dialogue").size(), round);
        Press(Up);
        EXPECT_EQ(PlaysOf("Dialogue").size(), round) << "Up during the dialogue neither restarts nor sounds";
        EXPECT_TRUE(VoicePlaying("ScientistVoice6"));
        Press(Return);
        EXPECT_TRUE(BoxHidden()) << "a one-line dialogue ends on the first Enter";
        EXPECT_FALSE(VoicePlaying("ScientistVoice6")) << "and its voice stops there";
        EXPECT_FALSE(haltPhysics);
    }
    LeaveTriggers();
    Press(Up);
    EXPECT_TRUE(BoxHidden()) << "Up outside does nothing";
}

TEST_F(DialogueTriggerRun, ATriggerStaysQuietWhen)
{
    // arrange sets up one condition; depth is handed to StandAt, and only the other-depth case
    // sets it.
    struct Case
    {
        const char* name;
        int trigger;
        std::function<void()> arrange;
        float depth = 0.0f;
    };
    const Case cases[] = {
        {"no death is on", HaltTrigger, [this] { player->noDeath = true; }},
        {"it fires only once and fired before", HaltTrigger,
         [this]
         {
             Trigger(HaltTrigger)->onlyOnce = true;
             Trigger(HaltTrigger)->triggered = true;
         }},
        {"its box is disabled", HaltTrigger,
         [this] { Object(HaltTrigger)->GetComponent<BoundingBox>()->enabled = false; }},
        {"its id has no lines", MissingTrigger, [] {}},
        {"the player is on another depth", HaltTrigger, [] {}, -0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The "Dialogue" play count before the case, to show that no sound was added.
        const std::size_t sounds = PlaysOf("Dialogue").size();
        StandAt(XOf(c.trigger), c.depth);
        Frames(2);
        EXPECT_TRUE(BoxHidden());
        EXPECT_FALSE(haltPhysics);
        EXPECT_EQ(dialogue->currentId, -1);
        EXPECT_EQ(PlaysOf("Dialogue").size(), sounds);
        // Each case's setup is undone here so the next case starts from a quiet, enabled trigger
        // with no dialogue open.
        LeaveTriggers();
        player->noDeath = false;
        Trigger(HaltTrigger)->onlyOnce = false;
        Trigger(HaltTrigger)->triggered = false;
        Object(HaltTrigger)->GetComponent<BoundingBox>()->enabled = true;
        dialogue->Cancel();
    }
}

TEST_F(DialogueTriggerRun, AnIdWithoutLinesIsReportedOnceNamingTheFileAndTheId)
{
    CoreTest::LogCapture log;
    // Three visits to an id with no lines log one line in all, naming DialogueData.txt and the id.
    for (int visit = 0; visit < 3; ++visit)
    {
        LeaveTriggers();
        StandAt(XOf(MissingTrigger));
        Frames(2);
    }
    EXPECT_TRUE(BoxHidden());
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_NE(log.Text().find("DialogueData.txt"), std::string::npos);
    EXPECT_NE(log.Text().find(std::to_string(kMissingId)), std::string::npos);
}

TEST_F(DialogueTriggerRun, ALevelRevisitResetsTheTriggers)
{
    // With onlyOnce set, a finished dialogue does not start again on re-entry until the level is
    // revisited.
    Trigger(HaltTrigger)->onlyOnce = true;
    StandAt(XOf(HaltTrigger));
    Press(Return);
    Press(Return);
    Press(Return);
    ASSERT_TRUE(BoxHidden());
    LeaveTriggers();
    StandAt(XOf(HaltTrigger));
    EXPECT_TRUE(BoxHidden()) << "only once";

    EnterLevel(0);
    EnterLevel(kDialogueLevel);
    EXPECT_FALSE(Trigger(HaltTrigger)->triggered);
    EXPECT_FALSE(Trigger(HaltTrigger)->inside);
    StandAt(XOf(HaltTrigger));
    EXPECT_TRUE(BoxShown());
    // The count is two: one play before the revisit and one after it.
    EXPECT_EQ(PlaysOf("Dialogue").size(), 2u) << "the first firing after a revisit sounds again";
}

TEST_F(DialogueTriggerRun, TheSolidTurningRoundInsideStartsTheDialogueOnlyOnceTheTurnIsOver)
{
    LeaveTriggers();
    Frames(10);
    // A one-frame press of the key away from the facing direction starts the Solid's turn.
    const int away = player->facingLeft ? Platform::Vk::Right : Platform::Vk::Left;
    Key(away, true);
    Frames(1);
    Key(away, false);
    ASSERT_TRUE(Solid()->turning);
    // Carried into the trigger in the middle of the turn.
    const Vec3 from = TransformOf(player->body)->position;
    // Teleported into the trigger mid-turn. For each frame of the turn the box must stay hidden
    // and no sound play.
    player->Teleport(Vec3(XOf(HaltTrigger), from.y, from.z));
    int turningInside = 0;
    while (Solid()->turning && turningInside < 20)
    {
        Frames(1);
        ++turningInside;
        EXPECT_TRUE(BoxHidden()) << "frame " << turningInside << " of the turn";
        EXPECT_EQ(PlaysOf("Dialogue").size(), 0u);
    }
    // The turn must have lasted at least three frames inside, or the quiet frames proved nothing.
    ASSERT_GE(turningInside, 3) << "the turn went on inside the trigger";
    ASSERT_FALSE(Solid()->turning);
    // Two frames after the turn ends, the dialogue opens with its sound.
    Frames(2);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(dialogue->currentId, kHaltId);
    EXPECT_EQ(PlaysOf("Dialogue").size(), 1u);
}
