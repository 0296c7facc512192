#pragma once
#include <filesystem>
#include <string>

namespace TestSupport
{
// A throw-away tree "<tmp>/Resources/..." with the working directory set to "<tmp>/run", so the engine's
// "../Resources/..." paths land in it. Restores the previous working directory when destroyed.
class TempResources
{
public:
    TempResources();
    ~TempResources();
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes text to Resources/relativePath, creating folders.
    void Write(const std::string& relativePath, const std::string& text) const;
    void Remove(const std::string& relativePath) const;
    // The engine's and the game's data-path files, as shipped: every path points into this tree.
    void WriteDataPaths() const;
    // The game's data-path file alone.
    void WriteGameDataPaths() const;
    std::filesystem::path Root() const { return root; }
    std::filesystem::path Resources() const { return root / "Resources"; }

private:
    std::filesystem::path root;
    std::filesystem::path previous;
};

// The folder of the real Resources tree of the source checkout.
std::filesystem::path SourceResources();
} // namespace TestSupport
