/*
 * Fills two key-to-path tables at start-up from the words of two text files, one word per key in a
 * fixed order, and looks entries up without inserting. Each load logs at most one problem line,
 * for a file that cannot be opened or one that ends early. A lookup before a load, or for a key no
 * load stores, returns one shared empty string.
 */
#include "engine/core/DataPaths.h"
#include "engine/core/DataFile.h"
#include "engine/core/DebugManager.h"
#include "engine/core/Logging.h"
#include "engine/core/TextSerializer.h"
#include <initializer_list>

namespace KestrelEngine
{
std::map<int, std::string> engineDataPaths;
std::map<int, std::string> gameDataPaths;

namespace
{
struct PathEntry
{
    int key;
    const char* what;
};

// A failed read leaves the word as it was, so a short file repeats its last word.
void LoadPaths(const std::string& file, std::map<int, std::string>& table,
               std::initializer_list<PathEntry> entries)
{
    TextSerializer serializer;
    // A refused file has already logged its own line through DataFile, so only a plain failure to
    // open is reported here.
    if (!serializer.Open(file) && !serializer.Refused())
    {
        DebugManager::GetInstance();
        LogError("Data-path file \"" + file + "\" could not be opened; every path it names is empty");
    }
    std::string word;
    // Starts true when nothing is open, so a missing file gives its one line above and not one
    // more for each entry.
    bool reported = !serializer.IsOpen();
    for (const PathEntry& entry : entries)
    {
        if (!serializer.ReadWord(word) && !reported)
        {
            LogError("Data-path file \"" + file + "\" ends before the " + entry.what +
                     "; it and the rest repeat \"" + word + "\"");
            reported = true;
        }
        // Every key is stored even after a failed read; with no file at all each entry gets the
        // empty string that word started as.
        table[entry.key] = word;
    }
}

const std::string& Lookup(const std::map<int, std::string>& table, int key)
{
    // Static so the returned reference stays valid after the call.
    static const std::string empty;
    auto found = table.find(key);
    return found == table.end() ? empty : found->second;
}
} // namespace

void LoadEngineDataPaths()
{
    LoadPaths(kEngineDataPathFile, engineDataPaths,
              {{EngineKey::TextureFolder, "engine texture folder"},
               {EngineKey::Reserved1, "second entry"},
               {EngineKey::Reserved2, "third entry"},
               {EngineKey::WorldVertexShader, "world vertex shader"},
               {EngineKey::FragmentShader, "fragment shader"},
               {EngineKey::ScreenVertexShader, "screen vertex shader"},
               {EngineKey::CrashDumpFolder, "crash report folder"}});
}

bool EngineDataPathsReadable()
{
    return DataFile(kEngineDataPathFile, DataFile::kMaxTextBytes).IsOpen();
}

void LoadGameDataPaths()
{
    LoadPaths("../Resources/Data/datapath_game.txt", gameDataPaths,
              {{GameKey::DataFolder, "game data folder"},
               {GameKey::ArchetypeFolder, "archetype folder"},
               {GameKey::TextureFolder, "game texture folder"},
               {GameKey::SoundFolder, "sound folder"}});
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
