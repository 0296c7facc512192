/*
 * Creates a uniquely named folder in the system temp directory holding "run" and "Resources/Data",
 * and makes "run" the working directory, so "../Resources" paths resolve inside it. Write and
 * Remove act below Resources. The destructor goes back to the earlier working directory and
 * deletes the tree through error_code overloads, so clean-up cannot throw.
 */
#include "support/TempResources.h"
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace TestSupport
{
TempResources::TempResources()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, which is why a modifiable string's data() is
    // passed.
    if (mkdtemp(pattern.data()) == nullptr)
    {
        throw std::runtime_error("mkdtemp failed");
    }
    root = pattern;
    std::filesystem::create_directories(root / "run");
    std::filesystem::create_directories(root / "Resources" / "Data");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(root / "run");
}

TempResources::~TempResources()
{
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(root, ignored);
}

void TempResources::Write(const std::string& relativePath, const std::string& text) const
{
    std::filesystem::path path = root / "Resources" / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void TempResources::WriteDataPaths() const
{
    Write("Data/datapath_engine.txt",
          "../Resources/Textures/Engine/\n../Resources/Textures/\n../Resources/Data/\n"
          "../Resources/Shaders/World.vert\n../Resources/Shaders/Sprite.frag\n"
          "../Resources/Shaders/Screen.vert\n../Resources/CrashReports\n");
    // The engine's file alone is not enough, so the game's file is written with it.
    WriteGameDataPaths();
}

void TempResources::WriteGameDataPaths() const
{
    Write("Data/datapath_game.txt", "../Resources/Data/Game/\n../Resources/Objects/\n../Resources/Textures/"
                                    "Game/\n../Resources/Sounds/\n");
}

void TempResources::Remove(const std::string& relativePath) const
{
    std::filesystem::remove(root / "Resources" / relativePath);
}

std::filesystem::path SourceResources()
{
    const char* source = std::getenv("TIDEWELL_SOURCE_DIR");
    if (source != nullptr)
    {
        return std::filesystem::path(source) / "Resources";
    }
    // Without TIDEWELL_SOURCE_DIR, the working directory is taken to sit one level inside the
    // checkout, e.g. "<checkout>/build" gives "<checkout>/Resources".
    return std::filesystem::current_path().parent_path() / "Resources";
}
} // namespace TestSupport
