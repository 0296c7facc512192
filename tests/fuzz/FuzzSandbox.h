#pragma once
#include "support/TempResources.h"
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Fuzz
{
// The temp Resources tree every harness of a process writes its inputs into, made on first use and
// removed at exit: the working directory is its "run" folder, so the loaders' "../Resources/..." paths
// land in it. It holds the shipped data paths, a 1280 x 720 configuration at 50 FPS and nothing else
// until a harness copies in what its loader needs. The engine's loggers write nowhere unless
// TIDEWELL_FUZZ_LOG is set (error lines of hostile data would drown the fuzzer's own output), and SDL
// gets the dummy audio driver, so the engine runs headless and silent.
class Sandbox
{
public:
    static Sandbox& Get();

    // Writes bytes to Resources/relativePath, creating folders.
    void Write(const std::string& relativePath, const uint8_t* data, size_t size) const;
    void Write(const std::string& relativePath, const std::string& text) const;
    // The configuration and both data-path files as the sandbox starts with them (after a harness
    // wrote its input over one).
    void WriteStartFiles() const;
    // Copies a folder or file of the shipped Resources tree over the same place in this one.
    void CopyShipped(const std::string& relativePath) const;
    // A short tone for every id of the shipped sound database, and a database naming them.
    void WriteStandInSounds() const;
    std::filesystem::path Resources() const { return tree.Resources(); }

private:
    Sandbox();
    // Made before the tree moves the working directory away from where a relative path points.
    std::filesystem::path shipped;
    TestSupport::TempResources tree;
};

// Destroys every engine and game singleton (in creation order, as the exit walk does) and clears the
// data-path tables and the tile dictionaries, so the next input starts from a process without an engine.
void DestroyEngine();
// How many times DestroyEngine has run: what was built under an older count is gone.
int EngineGeneration();
// A fresh engine: DestroyEngine, then the engine made from the sandbox (configuration and engine paths),
// the game paths read and the transform statics set.
void FreshEngine();
} // namespace Fuzz
