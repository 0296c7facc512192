#pragma once
#include <map>
#include <string>

namespace KestrelEngine
{
// Folder and file paths by small integer key, read at start-up. Keys 0..6 of the engine table;
// 7, 8, 0, 9 of the game table.
extern std::map<int, std::string> engineDataPaths;
extern std::map<int, std::string> gameDataPaths;

void LoadEngineDataPaths();
void LoadGameDataPaths();

// The entry under key, or an empty string; never inserts.
const std::string& EnginePath(int key);
const std::string& GamePath(int key);
} // namespace KestrelEngine
