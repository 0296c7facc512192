/*
 * Checks the regional sound emitter, which is read from a text record of id, radius and maximum
 * volume. The tests cover the volume falling linearly with distance, the range test on squared
 * distance, a radius of zero or below, and the editor panel leaving a long id whole. Each emitter
 * is deserialized onto a fresh factory object from a file in temporary resources.
 */
#include "game/audio/ZelRegionalSound.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "support/HeadlessGuiFrame.h"
#include "support/TempResources.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;

namespace
{
class RegionalSoundRecord : public ::testing::Test
{
protected:
    // Transform statics are set for a 1280 x 720 view before any object is made.
    void SetUp() override { InitTransformStatics(1280, 720); }

    // Makes a new object, writes the record to emitter.txt, opens it with a TextSerializer and
    // deserializes the component from it. Each call rewrites the same file, so a loop can build
    // one emitter per record.
    ZelRegionalSound* Emitter(const std::string& record)
    {
        GameObject* object = Factory::GetInstance()->Create<GameObject>();
        ZelRegionalSound* sound = object->AddComponent<ZelRegionalSound>();
        resources.Write("emitter.txt", record);
        TextSerializer file;
        file.Open(resources.Resources().string() + "/emitter.txt");
        sound->Deserialize(file);
        return sound;
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(RegionalSoundRecord, TheVolumeFallsLinearlyToNothingAtTheRadius)
{
    const ZelRegionalSound* sound = Emitter("Bubbling 250 0.5");
    EXPECT_EQ(sound->soundId, "Bubbling");
    // With radius 250 and maximum 0.5, distance 125 is halfway out, so the volume is 0.5 × (1 −
    // 125 / 250) = 0.25.
    EXPECT_FLOAT_EQ(sound->VolumeAt(125.0f), 0.25f);
    EXPECT_FLOAT_EQ(sound->VolumeAt(0.0f), 0.5f);
    // InRange takes a squared distance, and a point exactly at the radius counts as out of range.
    EXPECT_TRUE(sound->InRange(249.0f * 249.0f));
    EXPECT_FALSE(sound->InRange(250.0f * 250.0f)) << "silent exactly at the radius";
}

TEST_F(RegionalSoundRecord, ARadiusThatIsNotPositiveIsNeverHeard)
{
    for (const char* record : {"Bubbling 0 0.5", "Bubbling -100 0.5"})
    {
        SCOPED_TRACE(record);
        const ZelRegionalSound* sound = Emitter(record);
        // Even distance zero is out of range, volumeRatio stays a finite number, and the volume at
        // the centre does not exceed the maximum.
        EXPECT_FALSE(sound->InRange(0.0f));
        EXPECT_TRUE(std::isfinite(sound->volumeRatio));
        EXPECT_LE(sound->VolumeAt(0.0f), sound->maxVolume);
    }
}

TEST_F(RegionalSoundRecord, ThePanelKeepsALongIdWholeUntilItIsEdited)
{
    TestSupport::HeadlessGuiFrame gui;
    // The id is longer than 24 characters, and three frames of the panel must leave it exactly as
    // read.
    ZelRegionalSound* sound = Emitter("AVeryLongAmbientLoopNameOfThirtyOne 300 1");
    const std::string id = sound->soundId;
    ASSERT_GT(id.size(), 24u);
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_TRUE(sound->Inspect(sound->owner));
        gui.NextFrame();
    }
    EXPECT_EQ(sound->soundId, id);
}
