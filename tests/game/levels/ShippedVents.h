#pragma once
// The vents of the shipped levels as their level files list them, for the tables of the vent tests: a
// vent added to a level is covered without editing a test. Read before the game exists (a table is made
// when the tests are listed), so it reads the files itself: "Vent x y z width height rotation" lines.
#include "support/TempResources.h"
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace ShippedVents
{
struct Vent
{
    int level = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Every vent of LevelData_0.txt, LevelData_1.txt, ... (up to the first level without a file), in level
// and list order.
inline std::vector<Vent> All()
{
    std::vector<Vent> vents;
    const std::filesystem::path folder = TestSupport::SourceResources() / "Data" / "Game";
    for (int level = 0;; ++level)
    {
        std::ifstream file(folder / ("LevelData_" + std::to_string(level) + ".txt"));
        if (!file)
        {
            return vents;
        }
        std::string line;
        while (std::getline(file, line))
        {
            std::istringstream words(line);
            std::string name;
            Vent vent{level};
            if (words >> name >> vent.x >> vent.y >> vent.z && name == "Vent")
            {
                vents.push_back(vent);
            }
        }
    }
}

// The levels that list at least one vent.
inline std::vector<int> Levels()
{
    std::vector<int> levels;
    for (const Vent& vent : All())
    {
        if (levels.empty() || levels.back() != vent.level)
        {
            levels.push_back(vent.level);
        }
    }
    return levels;
}

// "Level2At7744Depth0", "Level2At7744DepthM1": a test name.
inline std::string Name(const Vent& vent)
{
    const int depth = static_cast<int>(vent.z);
    return "Level" + std::to_string(vent.level) + "At" + std::to_string(static_cast<int>(vent.x)) + "Depth" +
           (depth < 0 ? "M" : "") + std::to_string(depth < 0 ? -depth : depth);
}

inline void PrintTo(const Vent& vent, std::ostream* out)
{
    *out << "level " << vent.level << " vent at (" << vent.x << ", " << vent.y << ", " << vent.z << ")";
}
} // namespace ShippedVents
