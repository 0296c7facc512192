#pragma once
#include <filesystem>

namespace TestSupport
{
// What may stand at a data file's name instead of a regular file.
class OddFile
{
public:
    enum class Kind
    {
        Pipe,
        Folder,
        EndlessDevice, // a link to /dev/zero
    };
    static constexpr Kind kAll[] = {Kind::Pipe, Kind::Folder, Kind::EndlessDevice};

    // Replaces whatever is at path (creating its folders) with kind.
    static void Place(const std::filesystem::path& path, Kind kind);
    // "pipe", "folder" or "device": the word the refusal line has.
    static const char* Word(Kind kind);
};
} // namespace TestSupport
