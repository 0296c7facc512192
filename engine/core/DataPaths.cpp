#include "engine/core/DataPaths.h"
#include "engine/core/DebugManager.h"
#include "engine/core/TextSerializer.h"
#include <fstream>
#include <initializer_list>

namespace KestrelEngine
{
std::map<int, std::string> engineDataPaths;
std::map<int, std::string> gameDataPaths;

namespace
{
// A failed read leaves the word as it was, so a short file repeats its last word.
void LoadPaths(const std::string& file, std::map<int, std::string>& table, std::initializer_list<int> keys)
{
    TextSerializer serializer;
    if (!serializer.Open(file))
    {
        DebugManager::GetInstance();
    }
    std::string word;
    for (int key : keys)
    {
        serializer.ReadWord(word);
        table[key] = word;
    }
}

const std::string& Lookup(const std::map<int, std::string>& table, int key)
{
    static const std::string empty;
    auto found = table.find(key);
    return found == table.end() ? empty : found->second;
}
} // namespace

void LoadEngineDataPaths()
{
    LoadPaths(kEngineDataPathFile, engineDataPaths,
              {EngineKey::TextureFolder, EngineKey::Reserved1, EngineKey::Reserved2,
               EngineKey::WorldVertexShader, EngineKey::FragmentShader, EngineKey::ScreenVertexShader,
               EngineKey::CrashDumpFolder});
}

bool EngineDataPathsReadable()
{
    return std::ifstream(kEngineDataPathFile).is_open();
}

void LoadGameDataPaths()
{
    LoadPaths("../Resources/Data/datapath_game.txt", gameDataPaths,
              {GameKey::DataFolder, GameKey::ArchetypeFolder, GameKey::TextureFolder, GameKey::SoundFolder});
}

const std::string& EnginePath(EngineKey::Id key)
{
    return Lookup(engineDataPaths, key);
}

const std::string& GamePath(GameKey::Id key)
{
    return Lookup(gameDataPaths, key);
}
} // namespace KestrelEngine
