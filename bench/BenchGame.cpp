/*
 * Builds a private resource tree for each benchmark process, runs the game from it under a stepped
 * clock, and removes the tree on destruction. The constructor builds the tree and changes the
 * working directory, then installs a clock that returns now. Step advances now by one frame before
 * each engine frame.
 */
#include "bench/BenchGame.h"
#include "engine/core/GameEngine.h"
#include "platform/Clock.h"
#include <fstream>
#include <unistd.h>

using namespace KestrelEngine;
namespace fs = std::filesystem;

namespace
{
// One frame at the configured 50 FPS (1000 / 50 = 20 ms), so each Step yields one fixed step.
constexpr uint32_t kFrameMs = 20;

fs::path MakeResources(const fs::path& real, const std::string& tag, const fs::path& extraGameData)
{
    // The process id keeps concurrent runs that share a tag apart.
    const fs::path root = fs::temp_directory_path() / ("tidewell-" + tag + "-" + std::to_string(getpid()));
    const fs::path resources = root / "Resources";
    fs::create_directories(resources);
    fs::create_directories(root / "run");
    // Asset folders are linked rather than copied. Data is copied because its config and game
    // levels are overwritten below and must not reach the real tree.
    for (const char* linked : {"Textures", "Sounds", "Shaders", "Objects"})
    {
        fs::create_directory_symlink(real / linked, resources / linked);
    }
    fs::create_directories(resources / "CrashReports");
    fs::copy(real / "Data", resources / "Data", fs::copy_options::recursive);
    if (!extraGameData.empty())
    {
        fs::copy(extraGameData, resources / "Data" / "Game",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }
    std::ofstream(resources / "Data" / "config.json", std::ios::trunc)
        << R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":50,"Fullscreen":false}}])";
    fs::current_path(root / "run");
    return root;
}
} // namespace

BenchGame::BenchGame(const fs::path& realResources, const std::string& tag, const fs::path& extraGameData)
    : root(MakeResources(realResources, tag, extraGameData))
{
    Platform::SetClockSource([this] { return now; });
}

BenchGame::~BenchGame()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void BenchGame::Step()
{
    now += kFrameMs;
    GameEngine::GetInstance()->RunFrame();
}

fs::path BenchGame::BuiltResources()
{
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "Resources";
}

double Seconds(const std::chrono::steady_clock::duration& d)
{
    return std::chrono::duration<double>(d).count();
}
