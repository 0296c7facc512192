/*
 * Places non-regular files at a path for tests of loaders that must refuse them, and names each
 * kind with the word a refusal line uses.
 */
#include "support/OddFile.h"
#include <stdexcept>
#include <sys/stat.h>

namespace TestSupport
{
void OddFile::Place(const std::filesystem::path& path, Kind kind)
{
    std::filesystem::create_directories(path.parent_path());
    // An existing file, link or folder is cleared first, because mkfifo and create_symlink fail on
    // a taken name.
    std::filesystem::remove_all(path);
    switch (kind)
    {
    case Kind::Pipe:
        if (mkfifo(path.c_str(), 0600) != 0)
        {
            throw std::runtime_error("mkfifo " + path.string());
        }
        break;
    case Kind::Folder:
        std::filesystem::create_directory(path);
        break;
    case Kind::EndlessDevice:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    }
}

const char* OddFile::Word(Kind kind)
{
    switch (kind)
    {
    case Kind::Pipe:
        return "pipe";
    case Kind::Folder:
        return "folder";
    case Kind::EndlessDevice:
        return "device";
    }
    return "";
}
} // namespace TestSupport
