#pragma once
#include <map>
#include <string>

namespace KestrelEngine
{
// Folder and file paths by small integer key, read at start-up. The two tables are separate: key 0
// names a different folder in each.
namespace EngineKey
{
enum Id : int
{
    TextureFolder = 0,
    Reserved1 = 1, // stored, read by nothing
    Reserved2 = 2, // stored, read by nothing
    WorldVertexShader = 3,
    FragmentShader = 4,
    ScreenVertexShader = 5,
    CrashDumpFolder = 6,
};
}

namespace GameKey
{
enum Id : int
{
    TextureFolder = 0,
    DataFolder = 7,
    ArchetypeFolder = 8,
    SoundFolder = 9,
};
}

extern std::map<int, std::string> engineDataPaths;
extern std::map<int, std::string> gameDataPaths;

// Read before the window exists; without it nothing the game shows can be found.
constexpr const char* kEngineDataPathFile = "../Resources/Data/datapath_engine.txt";

void LoadEngineDataPaths();
// Whether the engine's data-path file can be opened from the working directory.
bool EngineDataPathsReadable();
void LoadGameDataPaths();

// The entry under key, or an empty string; never inserts.
const std::string& EnginePath(EngineKey::Id key);
const std::string& GamePath(GameKey::Id key);
} // namespace KestrelEngine
