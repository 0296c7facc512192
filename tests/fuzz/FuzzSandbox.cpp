/*
 * Sets up the process-wide fuzz sandbox and the engine lifecycle the harnesses share. The Sandbox
 * is made on first Get: it writes the start config and data paths, creates the resource folders
 * and silences the loggers. DestroyEngine bumps a generation count that FuzzGame compares.
 * FreshEngine makes sure the sandbox exists, tears down the old engine and builds a new one with
 * its data paths and transform statics.
 */
#include "FuzzSandbox.h"
#include "FuzzHarness.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Logging.h"
#include "engine/core/SingletonMem.h"
#include "engine/core/Transform.h"
#include "game/map/ZelMap.h"
#include "platform/AudioFormat.h"
#include "platform/AudioTestWav.h"
#include <cstdlib>
#include <fstream>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

namespace fs = std::filesystem;

namespace Fuzz
{
namespace
{

fs::path ShippedResources()
{
    // The environment variable takes precedence over the build-time source path.
    if (const char* source = std::getenv("TIDEWELL_SOURCE_DIR"))
    {
        return fs::path(source) / "Resources";
    }
#ifdef TIDEWELL_SOURCE_DIR
    return fs::path(TIDEWELL_SOURCE_DIR) / "Resources";
#else
    return TestSupport::SourceResources();
#endif
}

void QuietLoggers()
{
    if (std::getenv("TIDEWELL_FUZZ_LOG") != nullptr)
    {
        return; // LogError falls back to standard error
    }
    // Still at trace level, so every message is formatted as in the game.
    auto quiet =
        std::make_shared<spdlog::logger>("fuzz-quiet", std::make_shared<spdlog::sinks::null_sink_mt>());
    quiet->set_level(spdlog::level::trace);
    // Engine and game logging both go to the one discarding logger.
    KestrelEngine::engineLogger = quiet;
    KestrelEngine::gameLogger = quiet;
}
} // namespace

std::map<std::string, Harness>& Harnesses()
{
    // A function-local static is made on first use, so HarnessListing objects in other files can
    // register during static initialization in any order.
    static std::map<std::string, Harness> harnesses;
    return harnesses;
}

Sandbox& Sandbox::Get()
{
    static Sandbox sandbox;
    return sandbox;
}

Sandbox::Sandbox() : shipped(ShippedResources())
{
    // The final 0 keeps any audio driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WriteStartFiles();
    fs::create_directories(Resources() / "Data" / "Game");
    fs::create_directories(Resources() / "Objects");
    fs::create_directories(Resources() / "Sounds");
    QuietLoggers();
}

void Sandbox::Write(const std::string& relativePath, const uint8_t* data, size_t size) const
{
    const fs::path path = Resources() / relativePath;
    fs::create_directories(path.parent_path());
    // Truncating replaces any earlier file, so each input sees only its own bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Sandbox::WriteStartFiles() const
{
    Write("Data/config.json", R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":50}}])");
    tree.WriteDataPaths();
}

void Sandbox::Write(const std::string& relativePath, const std::string& text) const
{
    Write(relativePath, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void Sandbox::CopyShipped(const std::string& relativePath) const
{
    const fs::path to = Resources() / relativePath;
    fs::create_directories(to.parent_path());
    fs::copy(shipped / relativePath, to, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

void Sandbox::WriteStandInSounds() const
{
    std::ifstream database(shipped / "Data" / "Game" / "SoundDatabase.txt");
    std::string id;
    std::string file;
    std::string volume;
    std::string standIns;
    // Reads the shipped database three words at a time and stops at the first incomplete entry.
    // Each id gets a line naming its own wav and a generated wav in Sounds.
    while (database >> id >> file >> volume)
    {
        standIns += id + " " + id + ".wav -1\n";
        AudioTest::WriteWav((Resources() / "Sounds" / (id + ".wav")).string(), AudioTest::Constant(441, 1000),
                            Platform::MixRate);
    }
    Write("Data/Game/SoundDatabase.txt", standIns);
}

namespace
{
int destroyedEngines = 0;
}

int EngineGeneration()
{
    return destroyedEngines;
}

void DestroyEngine()
{
    // The count rises before teardown, so a game built in the old engine no longer matches
    // EngineGeneration.
    ++destroyedEngines;
    KestrelEngine::DestroyRegistered();
    KestrelEngine::engineDataPaths.clear();
    KestrelEngine::gameDataPaths.clear();
    // The sheets they point to belonged to the factory.
    tilesets.clear();
    tileDictionary.clear();
    solidTileCodes.clear();
}

void FreshEngine()
{
    // The call is made for its effect: the sandbox and its start files exist before the new engine
    // loads data paths.
    Sandbox::Get();
    DestroyEngine();
    KestrelEngine::GameEngine::GetInstance();
    KestrelEngine::LoadGameDataPaths();
    KestrelEngine::InitTransformStatics(1280, 720);
}
} // namespace Fuzz
