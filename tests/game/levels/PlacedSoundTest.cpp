// The shipped levels' placed sounds, heard through the level runner: walking away from an emitter
// lowers its loop's volume.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"
#include "game/audio/ZelSoundManager.h"
#include "game/states/LevelRun.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/VirtualKeys.h"
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Level 4's saw machinery (x 896) on the floor right of it, clear of the saw and the next dialogue.
constexpr int kSawLevel = 4;
constexpr float kStartX = 1010.0f;
constexpr float kStartY = -760.0f;

class PlacedSound : public StatesTest::LevelRun
{
protected:
    // The loop's volume as the output plays it; -1 while it does not play.
    static float Volume(const char* id)
    {
        const SoundData* record = ZelSoundManager::GetInstance()->Find(id);
        if (record == nullptr || !record->playing)
        {
            return -1.0f;
        }
        return AudioEngine::GetInstance()->ChannelVolume(*record);
    }
};
} // namespace

TEST_F(PlacedSound, WalkingAwayFromTheSawsMachineryLowersItsVolume)
{
    EnterLevel(kSawLevel);
    Frames(5);
    // The level opens with a dialogue that holds every body still.
    ZelDialogueSystem::GetInstance()->Cancel();
    haltPhysics = false;
    player->Teleport(Vec3(kStartX, kStartY, 0.0f));
    Frames(30); // landed and standing
    const float near = Volume("Machinery");
    ASSERT_GT(near, 0.0f) << "the machinery is heard beside the saw";

    std::vector<float> heard{near};
    Key(Vk::Right, true);
    for (int step = 0; step < 4; ++step)
    {
        Frames(8);
        heard.push_back(Volume("Machinery"));
    }
    Key(Vk::Right, false);
    const float walked = BodyPosition().x - kStartX;
    ASSERT_GT(walked, 100.0f) << "the player walked right";
    for (std::size_t i = 1; i < heard.size(); ++i)
    {
        EXPECT_LT(heard[i], heard[i - 1]) << "step " << i;
    }
}
