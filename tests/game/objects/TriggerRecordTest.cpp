// The two trigger areas as archetype files make them: their records, their boxes and their panels.
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/objects/ZelDialogueTrigger.h"
#include "game/objects/ZelPopUpTrigger.h"
#include "support/HeadlessGuiFrame.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
// Builds lone objects outside any level and reads a one-line record into them through the same
// component creators used for archetype files.
class TriggerRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        // The engine's first object reports the test's missing data-path files: before any capture.
        Factory::GetInstance()->Create<GameObject>();
    }

    // A game object with the record read through the named creator; a box first when boxFirst.
    GameObject* Make(const std::string& name, const std::string& record, bool boxFirst = false)
    {
        // Every call overwrites the same file, and the serializer opens it before the components
        // read from it.
        resources.Write("Objects/Record.txt", record);
        TextSerializer file((resources.Resources() / "Objects/Record.txt").string());
        GameObject* object = Factory::GetInstance()->Create<GameObject>();
        // Stands in for an archetype whose box record comes before the trigger record.
        if (boxFirst)
        {
            CreateBoundingBoxComponent(object, nullptr);
        }
        // Any name other than "DialogueTrigger" builds a pop-up trigger.
        if (name == "DialogueTrigger")
        {
            CreateComponent<ZelDialogueTrigger>(object, &file, name);
        }
        else
        {
            CreateComponent<ZelPopUpTrigger>(object, &file, name);
        }
        return object;
    }

    CoreTest::SingletonSweep sweep;
    TestSupport::TempResources resources;
};
} // namespace

TEST_F(TriggerRecord, ADialogueTriggerReadsItsIdAndFlags)
{
    struct Case
    {
        const char* record;
        int id;
        bool halt;
        bool onlyOnce;
        bool needsUp;
        int reports;
    };
    // Fields are id, halt, only-once and needs-Up; the 5 shows that any nonzero value reads as
    // true; an id with nothing after it reads every flag as false and logs one report; a
    // non-numeric id gives -1, false flags and one report.
    const Case cases[] = {
        {"12 1 0 1", 12, true, false, true, 0},
        {"30 0 5 0", 30, false, true, false, 0},
        {"15", 15, false, false, false, 1},
        {"X 1 1 1", -1, false, false, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        // A fresh capture per case keeps each case's report count separate.
        CoreTest::LogCapture log;
        const ZelDialogueTrigger* trigger =
            Make("DialogueTrigger", c.record)->GetComponent<ZelDialogueTrigger>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->name, "DialogueTrigger");
        EXPECT_EQ(trigger->dialogueId, c.id);
        EXPECT_EQ(trigger->haltPhysics, c.halt);
        EXPECT_EQ(trigger->onlyOnce, c.onlyOnce);
        EXPECT_EQ(trigger->needsUp, c.needsUp);
        EXPECT_FALSE(trigger->triggered);
        EXPECT_EQ(log.LineCount(), c.reports) << log.Text();
    }
}

TEST_F(TriggerRecord, APopUpTriggerReadsItsPromptAndFormMode)
{
    // The record "1 2" gives prompt id 1 and form mode 2.
    const ZelPopUpTrigger* trigger = Make("PopUpTrigger", "1 2")->GetComponent<ZelPopUpTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->promptId, 1);
    EXPECT_EQ(trigger->formMode, 2);
}

TEST_F(TriggerRecord, BothUseTheOwnersBoxLinkedToItsTransformAddingOneWhenMissing)
{
    // Covers all four combinations: each trigger type, with and without a box made before it.
    for (const char* name : {"DialogueTrigger", "PopUpTrigger"})
    {
        for (bool boxFirst : {false, true})
        {
            SCOPED_TRACE(testing::Message() << name << (boxFirst ? " after a box record" : " alone"));
            GameObject* object = Make(name, "1 0 0 0", boxFirst);
            BoundingBox* box = object->GetComponent<BoundingBox>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->ownerTransform, object->GetComponent<Transform>());
            const int components = static_cast<int>(object->components.size());
            // Four components in both cases means the trigger reuses an existing box and adds its
            // own only when none is there.
            EXPECT_EQ(components, 4) << "transform, mesh, one box and the trigger";
            if (auto* dialogue = object->GetComponent<ZelDialogueTrigger>())
            {
                EXPECT_EQ(dialogue->box, box);
                // areaFromScale is set only when the trigger made the box itself.
                EXPECT_EQ(dialogue->areaFromScale, !boxFirst);
            }
            if (auto* popUp = object->GetComponent<ZelPopUpTrigger>())
            {
                EXPECT_EQ(popUp->box, box);
                EXPECT_EQ(popUp->areaFromScale, !boxFirst);
            }
        }
    }
}

TEST_F(TriggerRecord, ThePanelsLeaveTheValuesAloneUntilEdited)
{
    // The record "12 1 1 0" reads with halt and only-once set.
    GameObject* dialogueOwner = Make("DialogueTrigger", "12 1 1 0");
    GameObject* popUpOwner = Make("PopUpTrigger", "1 0");
    TestSupport::HeadlessGuiFrame gui;
    // Inspect draws each panel over three GUI frames with no input; the values read from the
    // records must come through unchanged.
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_TRUE(dialogueOwner->GetComponent<ZelDialogueTrigger>()->Inspect(dialogueOwner));
        EXPECT_TRUE(popUpOwner->GetComponent<ZelPopUpTrigger>()->Inspect(popUpOwner));
        gui.NextFrame();
    }
    const ZelDialogueTrigger* dialogue = dialogueOwner->GetComponent<ZelDialogueTrigger>();
    EXPECT_EQ(dialogue->dialogueId, 12);
    EXPECT_TRUE(dialogue->haltPhysics);
    EXPECT_TRUE(dialogue->onlyOnce);
    EXPECT_EQ(popUpOwner->GetComponent<ZelPopUpTrigger>()->promptId, 1);
}
