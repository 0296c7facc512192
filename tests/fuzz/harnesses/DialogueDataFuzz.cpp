// "DialogueData.txt" and "VoiceData.txt", both given the input, read by the dialogue system, whose
// first dialogues are then shown and read through with Return.
#include "engine/core/GameEngine.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include <vector>

namespace
{
// At most this many of the loaded dialogues are started.
constexpr int kDialogues = 4;
// Return presses per dialogue; each press takes one update with the key down and one with it up.
constexpr int kPresses = 6;

int ShowDialogueData(const uint8_t* data, size_t size)
{
    const Fuzz::Sandbox& sandbox = Fuzz::Sandbox::Get();
    Fuzz::FreshEngine();
    KestrelEngine::GameEngine::GetInstance()->frameDelta = 0.05;
    sandbox.Write("Data/Game/DialogueData.txt", data, size);
    sandbox.Write("Data/Game/VoiceData.txt", data, size);
    ZelDialogueSystem* dialogue = ZelDialogueSystem::GetInstance();
    dialogue->LoadDialogueData();
    std::vector<int> ids;
    // Keeps the first kDialogues ids in the order the lines map yields them.
    for (const auto& [id, lines] : dialogue->lines)
    {
        if (ids.size() < kDialogues)
        {
            ids.push_back(id);
        }
    }
    // -1 is started too, whether or not the input defined it.
    ids.push_back(-1);
    for (int id : ids)
    {
        dialogue->Start(id, true);
        for (int press = 0; press < 2 * kPresses; ++press)
        {
            // Even presses hold Return down, odd ones release it, so 12 updates give 6 separate
            // presses.
            Platform::SetKeyDown(Platform::Vk::Return, press % 2 == 0);
            dialogue->Update();
        }
        // Ends this dialogue before the next Start.
        dialogue->Cancel();
    }
    // Key state is left all up for whatever runs next.
    Platform::ClearKeyStates();
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(dialogue_data, ShowDialogueData)
