#pragma once
#include "engine/audio/SoundData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/states/LevelRun.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/VirtualKeys.h"
#include <string>

namespace ObjectsTest
{
// The level runner on level 40 of tests/game/states/levels: four dialogue triggers (halting, free,
// Up-only, and one whose id has no lines), two overlapping pop-up triggers and a crate, along the floor
// in the order of the indices below (the crate right of everything, out of the player's way), then a
// door far to the right and the wall switch that works it, wide enough to lie under both pop-up areas
// (so Up does something wherever they are).
// Dialogues 91 to 93 are the fixture's own, three, two and one lines long, with voices.
class DialogueLevelRun : public StatesTest::LevelRun
{
public:
    static constexpr int kDialogueLevel = 40;
    static constexpr int kHaltId = 91;
    static constexpr int kFreeId = 92;
    static constexpr int kUpId = 93;
    static constexpr int kMissingId = 99;
    enum Index
    {
        HaltTrigger = 0,
        FreeTrigger = 1,
        UpTrigger = 2,
        MissingTrigger = 3,
        PopUpA = 4,
        PopUpB = 5,
        Crate = 6,
        Door = 7,
        WallSwitch = 8
    };
    // Standing on the floor, the body's centre height.
    static constexpr float kFloorTop = -608.0f;

protected:
    DialogueLevelRun()
    {
        WriteTrigger("TestDialogueHalt", kHaltId, true, false);
        WriteTrigger("TestDialogueFree", kFreeId, false, false);
        WriteTrigger("TestDialogueUp", kUpId, true, true);
        WriteTrigger("TestDialogueMissing", kMissingId, true, false);
        dialogue = ZelDialogueSystem::GetInstance();
        dialogue->lines[kHaltId] = {"FIRST LINE", "SECOND LINE", "THIRD LINE"};
        dialogue->voices[kHaltId] = {"ScientistVoice1", "ScientistVoice2", "ScientistVoice3"};
        dialogue->lines[kFreeId] = {"FREE ONE", "FREE TWO"};
        dialogue->voices[kFreeId] = {"ScientistVoice4", "ScientistVoice5"};
        dialogue->lines[kUpId] = {"UP LINE"};
        dialogue->voices[kUpId] = {"ScientistVoice6"};
    }

    void SetUp() override
    {
        EnterLevel(kDialogueLevel);
        game->introHidden = false;
        Frames(5);
    }

    KestrelEngine::GameObject* Object(int index) const { return game->ObjectsOf(kDialogueLevel).at(index); }
    static KestrelEngine::Transform* TransformOf(KestrelEngine::GameObject* object)
    {
        return object->GetComponent<KestrelEngine::Transform>();
    }
    float XOf(int index) const { return TransformOf(Object(index))->position.x; }

    // Puts every form body at x on the floor (at depth z) and runs two frames: the body's box follows it
    // in the first, the areas see it in the second.
    void StandAt(float x, float z = 0.0f)
    {
        const float halfHeight = player->bodyRigidBody->GetHeight() * 0.5f;
        player->Teleport(KestrelEngine::Vec3(x, kFloorTop + halfHeight + 1.0f, z));
        for (const ZelPlayerAttrib& form : player->forms)
        {
            TransformOf(form.GetObject())->velocity = KestrelEngine::Vec3(0.0f, 0.0f, 0.0f);
        }
        Frames(2);
    }
    // One press of a key: down for a frame, then up for a frame.
    void Press(int virtualKey)
    {
        Key(virtualKey, true);
        Frames(1);
        Key(virtualKey, false);
        Frames(1);
    }
    bool BoxShown() const
    {
        return dialogue->textBox->active && dialogue->portrait->active && dialogue->enterPrompt->active;
    }
    bool BoxHidden() const
    {
        return !dialogue->textBox->active && !dialogue->portrait->active && !dialogue->enterPrompt->active;
    }
    static bool VoicePlaying(const std::string& id)
    {
        const KestrelEngine::SoundData* record = ZelSoundManager::GetInstance()->Find(id);
        return record != nullptr && record->playing;
    }
    // Lifts the crate into the air at rest; the height it then has.
    float LiftCrate()
    {
        KestrelEngine::Transform* crate = TransformOf(Object(Crate));
        crate->position.y = -300.0f;
        crate->velocity = KestrelEngine::Vec3(0.0f, 0.0f, 0.0f);
        return crate->position.y;
    }
    float CrateY() const { return TransformOf(Object(Crate))->position.y; }

    ZelDialogueSystem* dialogue = nullptr;

private:
    void WriteTrigger(const std::string& name, int id, bool halt, bool needsUp) const
    {
        resources.Write("Objects/" + name + ".txt", "GameObject DialogueTrigger null 1 0\nDialogueTrigger " +
                                                        std::to_string(id) + (halt ? " 1" : " 0") + " 0" +
                                                        (needsUp ? " 1" : " 0") + "\n");
    }
};
} // namespace ObjectsTest
