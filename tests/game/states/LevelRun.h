#pragma once
#include "StateRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WindowProc.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "platform/Message.h"
#include "platform/Random.h"
#include <filesystem>
#include <fstream>

namespace StatesTest
{
// The main game state as the game runs it, headless: the shipped level data, archetypes and sound ids
// (with short stand-in sounds), the test levels of tests/game/states/levels, 50 FPS with 20 ms frames
// so that every frame runs exactly one fixed step, and the platform generator seeded once the engine
// exists. The state is entered at level 0 as the title screen's fade enters it; EnterLevel moves on.
// Frames follow the game wherever its fades take it (the cut scene, the end scene and back).
class LevelRun : public StateRun
{
protected:
    static constexpr int kFps = 50;
    static constexpr uint32_t kFrameMs = 20;
    static constexpr unsigned kSeed = 12345;
    // The fixture level: floor, a one-cell ledge, walls at both ends and a pit seven cells deep.
    static constexpr int kTestLevel = 9;

    // fps: the configured frame-rate limit, which sets the fixed step.
    explicit LevelRun(int fps = kFps) : StateRun(fps)
    {
        CopyFolder(TestSupport::SourceResources() / "Data" / "Game", resources.Resources() / "Data" / "Game");
        CopyFolder(TestSupport::SourceResources() / "Objects", resources.Resources() / "Objects");
        CopyFolder(TestSupport::SourceResources().parent_path() / "tests" / "game" / "states" / "levels",
                   resources.Resources() / "Data" / "Game");
        WriteStandInSounds();
        Platform::SeedRandom(kSeed);
        KestrelEngine::haltPhysics = false;
        game = ZelGameLogic::GetInstance();
        KestrelEngine::GameStateManager::GetInstance()->ChangeState(game);
        player = game->player;
    }

    // Restarts the state on level n with the player at its spawn point "p" + spawnIndex. From another
    // state (the cut scene, the end scene) the main game state is entered again, as their fades do.
    void EnterLevel(int n, int spawnIndex = 0)
    {
        game->level = n;
        player->spawnIndex = spawnIndex;
        KestrelEngine::GameStateManager* states = KestrelEngine::GameStateManager::GetInstance();
        if (InGame())
        {
            states->RestartState();
        }
        else
        {
            states->ChangeState(game);
        }
    }

    bool InGame() const { return Current() == game; }
    // Runs frames until the state is the current one (or the limit); the number run.
    int FramesUntilState(const KestrelEngine::GameState* state, int limit)
    {
        return FramesUntil([this, state] { return Current() == state; }, limit);
    }

    // A key as the message loop delivers it: a window message (which sets the any-key flag) and the key
    // table the state polls.
    static void Key(int virtualKey, bool down)
    {
        KestrelEngine::WndProc(Platform::Message{
            down ? Platform::MessageType::KeyDown : Platform::MessageType::KeyUp, virtualKey, 0});
        Platform::SetKeyDown(virtualKey, down);
    }

    // Frames of exactly one fixed step each.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame(kFrameMs);
            ASSERT_EQ(engine->stepsDue, 1) << "frame " << i;
        }
    }

    // Runs frames until done() or the limit; the number run.
    template <typename Done> int FramesUntil(Done done, int limit)
    {
        int run = 0;
        while (run < limit && !done())
        {
            Frame(kFrameMs);
            ++run;
        }
        return run;
    }

    KestrelEngine::Vec3 BodyPosition() const
    {
        return player->body->GetComponent<KestrelEngine::Transform>()->position;
    }
    KestrelEngine::Vec3 CameraPosition() const { return KestrelEngine::Camera::GetInstance()->position; }
    // Cell (row, column) centre of the fixture level, in world units (64-unit cells, origin 0, 0).
    static KestrelEngine::Vec3 CellCentre(int row, int column)
    {
        return KestrelEngine::Vec3(64.0f * column, -64.0f * row, 0.0f);
    }

    ZelGameLogic* game = nullptr;
    ZelPlayer* player = nullptr;

private:
    static void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        std::filesystem::create_directories(to);
        std::filesystem::copy(from, to,
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
    }

    // Every id of the shipped sound database, each a short tone.
    void WriteStandInSounds()
    {
        std::ifstream shipped(TestSupport::SourceResources() / "Data" / "Game" / "SoundDatabase.txt");
        std::string id;
        std::string file;
        std::string volume;
        std::string database;
        const std::filesystem::path sounds = resources.Resources() / "Sounds";
        while (shipped >> id >> file >> volume)
        {
            database += id + " " + id + ".wav -1\n";
            AudioTest::WriteWav((sounds / (id + ".wav")).string(), AudioTest::Constant(2205, 1000),
                                Platform::MixRate);
        }
        resources.Write("Data/Game/SoundDatabase.txt", database);
    }
};
} // namespace StatesTest
