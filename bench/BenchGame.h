#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

// The game run by the level benchmarks from a temp tree "<tmp>/Resources" (the given art, sounds, shaders
// and archetypes linked in, the data copied, 50 FPS), from "<tmp>/run", with a clock that moves 20 ms per
// frame so every frame runs exactly one fixed step. The tree goes when the game does.
class BenchGame
{
public:
    // extraGameData: levels copied over the data's "Game" folder (none when empty).
    BenchGame(const std::filesystem::path& realResources, const std::string& tag,
              const std::filesystem::path& extraGameData = {});
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // One engine frame, the clock moved one frame on first.
    void Step();

    // The Resources tree next to the running benchmark's bin folder.
    static std::filesystem::path BuiltResources();

    std::filesystem::path root;
    uint32_t now = 1000;
};

// The seconds of a steady-clock duration.
double Seconds(const std::chrono::steady_clock::duration& d);
