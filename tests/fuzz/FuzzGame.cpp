/*
 * Keeps one headless main game state for the fuzz harnesses and drives it frame by frame. The
 * constructor fills the sandbox and points the platform clock at `now`, which Frame advances 20 ms
 * before each engine frame. Get rebuilds when another harness has destroyed the engine since the
 * last Build. PlayNewLevel writes files under a fresh level number and enters that level twice.
 * ClearInput resets input, dialogue, fades and the halt flag between inputs.
 */
#include "FuzzGame.h"
#include "FuzzSandbox.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/WindowProc.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/Clock.h"
#include "platform/KeyState.h"
#include "platform/Message.h"
#include "platform/Random.h"
#include <filesystem>

using namespace KestrelEngine;

namespace Fuzz
{
namespace
{
constexpr uint32_t kFrameMs = 20;
// A fixed seed gives the same platform numbers after every Build, so a replayed input plays out
// alike.
constexpr unsigned kSeed = 12345;
// The test level's one layer: floor, ledge, walls and pit, a spawn point, 64-unit cells.
constexpr const char* kTestMapData = "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n";

void CopyTestLevels()
{
    // The environment variable wins over the build-time path, which wins over the parent of the
    // test support's resources.
    const char* source = std::getenv("TIDEWELL_SOURCE_DIR");
#ifdef TIDEWELL_SOURCE_DIR
    const std::filesystem::path root = source != nullptr ? source : TIDEWELL_SOURCE_DIR;
#else
    const std::filesystem::path root =
        source != nullptr ? source : TestSupport::SourceResources().parent_path();
#endif
    // This runs after the shipped Data/Game copy, so a test level overwrites any shipped file of
    // the same name.
    std::filesystem::copy(
        root / "tests" / "game" / "states" / "levels", Sandbox::Get().Resources() / "Data" / "Game",
        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
}
} // namespace

FuzzGame& FuzzGame::Get()
{
    static FuzzGame fuzzGame;
    // Another harness in the same process may have destroyed the engine, and the game with it.
    if (fuzzGame.builtIn != EngineGeneration())
    {
        fuzzGame.Build();
    }
    return fuzzGame;
}

FuzzGame::FuzzGame()
{
    const Sandbox& sandbox = Sandbox::Get();
    sandbox.CopyShipped("Data/Game");
    sandbox.CopyShipped("Objects");
    CopyTestLevels();
    sandbox.WriteStandInSounds();
    // The clock lambda holds the static FuzzGame, so every later engine reads this `now`.
    Platform::SetClockSource([this] { return now; });
    Build();
}

void FuzzGame::Build()
{
    // The engine notes its start time when made: the clock is in place first.
    FreshEngine();
    Platform::SeedRandom(kSeed);
    // A halt left by an earlier input is cleared so physics runs in the new engine.
    haltPhysics = false;
    ImguiManager::GetInstance()->CreateGuiContext();
    game = ZelGameLogic::GetInstance();
    GameStateManager::GetInstance()->ChangeState(game);
    levelsSinceBuild = 0;
    builtIn = EngineGeneration();
}

void FuzzGame::Rebuild()
{
    ClearInput();
    // The old GUI context is shut down before Build creates a new one.
    ImguiManager::GetInstance()->Shutdown();
    Build();
}

void FuzzGame::RebuildAfter(int inputs)
{
    // The check is strictly greater, so with inputs 10 the eleventh level since the build
    // rebuilds.
    if (levelsSinceBuild > inputs)
    {
        Rebuild();
    }
}

int FuzzGame::NewLevel()
{
    ++levelsSinceBuild;
    // Build never resets nextLevel, so numbers from 100 up are not reused across rebuilds and new
    // level files never overwrite old ones.
    return nextLevel++;
}

void FuzzGame::PlayNewLevel(const std::string& levelData, const std::string& mapData)
{
    constexpr int kFrames = 3;
    const int n = NewLevel();
    const Sandbox& sandbox = Sandbox::Get();
    sandbox.Write("Data/Game/LevelData_" + std::to_string(n) + ".txt", levelData);
    sandbox.Write("Data/Game/MapData_" + std::to_string(n) + ".txt",
                  mapData.empty() ? kTestMapData : mapData);
    for (int visit = 0; visit < 2; ++visit)
    {
        ClearInput();
        EnterLevel(n);
        for (int frame = 0; frame < kFrames; ++frame)
        {
            Frame();
        }
    }
}

void FuzzGame::EnterLevel(int n, int spawn)
{
    game->level = n;
    game->player->spawnIndex = spawn;
    GameStateManager* states = GameStateManager::GetInstance();
    // RestartState reloads the running game state; from any other state, ChangeState enters it.
    if (states->currentState == game)
    {
        states->RestartState();
    }
    else
    {
        states->ChangeState(game);
    }
}

void FuzzGame::Frame()
{
    now += kFrameMs;
    GameEngine::GetInstance()->RunFrame();
}

void FuzzGame::Key(int virtualKey, bool down)
{
    WndProc(Platform::Message{down ? Platform::MessageType::KeyDown : Platform::MessageType::KeyUp,
                              virtualKey, 0});
    Platform::SetKeyDown(virtualKey, down);
}

void FuzzGame::ClearInput()
{
    Platform::ClearKeyStates();
    InputSystem* input = InputSystem::GetInstance();
    input->keyHeld.clear();
    input->keyTriggered.clear();
    input->anyKeyDown = false;
    // Exists is checked first so that clearing input does not create the dialogue system.
    if (ZelDialogueSystem::Exists())
    {
        ZelDialogueSystem::GetInstance()->Cancel();
    }
    FadeSystem* fades = FadeSystem::GetInstance();
    // An idle fade with no pending state keeps a fade begun by one input from switching states in
    // the next.
    fades->mode = FadeSystem::kIdle;
    fades->pendingState = nullptr;
    haltPhysics = false;
    GameEngine::GetInstance()->running = true;
}
} // namespace Fuzz
