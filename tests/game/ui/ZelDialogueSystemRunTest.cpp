// The dialogue system in the running game: lines without voices, Esc, and starting with nothing to say.
#include "engine/core/CoreTestSupport.h"
#include "game/objects/DialogueLevelRun.h"
#include "game/ui/ZelDialogueSystem.h"
#include "game/ui/ZelFont.h"

using namespace KestrelEngine;
using Platform::Vk::Escape;
using Platform::Vk::Return;

namespace
{
// An id this file fills in itself: three lines but only one voice, so the second and third lines
// have no voice entry.
constexpr int kShortOfVoices = 94;

class DialogueRun : public ObjectsTest::DialogueLevelRun
{
protected:
    // Somewhere no trigger reaches.
    void StandClear() { StandAt(XOf(HaltTrigger) - 200.0f); }
};
} // namespace

// One play is counted for the voiced first line, and the two missing voices give a single log line
// that names VoiceData.txt and the id, not one line for each.
TEST_F(DialogueRun, ALineWithoutAVoiceIsShownSilentlyAndReportedOnce)
{
    StandClear();
    dialogue->lines[kShortOfVoices] = {"SPOKEN", "SILENT", "SILENT TOO"};
    dialogue->voices[kShortOfVoices] = {"ScientistVoice7"};
    CoreTest::LogCapture log;
    const std::size_t playsBefore = plays.size();
    dialogue->Start(kShortOfVoices, true);
    Frames(1);
    EXPECT_EQ(dialogue->font->text, "SPOKEN");
    EXPECT_EQ(PlaysOf("ScientistVoice7").size(), 1u);
    // Each Return press moves to the next line without playing anything, since there is no voice
    // left to play.
    Press(Return);
    EXPECT_EQ(dialogue->font->text, "SILENT");
    Press(Return);
    EXPECT_EQ(dialogue->font->text, "SILENT TOO");
    EXPECT_EQ(plays.size(), playsBefore + 1) << "nothing else played";
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_NE(log.Text().find("VoiceData.txt"), std::string::npos);
    EXPECT_NE(log.Text().find(std::to_string(kShortOfVoices)), std::string::npos);
    // A Return past the last line closes the box and lets physics run again.
    Press(Return);
    EXPECT_TRUE(BoxHidden());
    EXPECT_FALSE(haltPhysics);
}

// kMissingId comes from the fixture; starting it must not show a box, halt physics or set
// currentId, even after frames run.
TEST_F(DialogueRun, StartingADialogueWithoutLinesOrCancellingNoneChangesNothing)
{
    StandClear();
    haltPhysics = false;
    dialogue->Start(kMissingId, true);
    EXPECT_TRUE(BoxHidden());
    EXPECT_FALSE(haltPhysics);
    EXPECT_EQ(dialogue->currentId, -1);
    Frames(2);
    EXPECT_TRUE(BoxHidden());

    haltPhysics = true; // as a death leaves it
    // With no dialogue running, Cancel must leave haltPhysics as it found it, because the halt may
    // belong to something else.
    dialogue->Cancel();
    EXPECT_TRUE(haltPhysics) << "cancelling no dialogue keeps another's halt";
}

// Standing on the halt trigger starts its dialogue, and one frame is enough to show the box and
// start the first voice.
TEST_F(DialogueRun, EscDuringADialogueTakesItDownAndSilencesIt)
{
    StandAt(XOf(HaltTrigger));
    Frames(1);
    ASSERT_TRUE(BoxShown());
    ASSERT_TRUE(VoicePlaying("ScientistVoice1"));
    Press(Escape);
    EXPECT_TRUE(BoxHidden());
    EXPECT_EQ(dialogue->currentId, -1);
    EXPECT_FALSE(VoicePlaying("ScientistVoice1"));
    EXPECT_FALSE(dialogue->voiceStarted);
}
