#pragma once
#include "bench/BenchGame.h"
#include "bench/BenchWindow.h"
#include <filesystem>
#include <string>

// The game with its window on a real GL context on a private Xvfb, in the main game state. error says
// why it cannot run (then nothing else may be called).
class WindowedBenchGame : public BenchGame
{
public:
    explicit WindowedBenchGame(const std::string& tag, const std::filesystem::path& extraGameData = {});

    // Enters a level and lets the entrance (spawner, camera) settle.
    void Enter(int level);
    // One frame, then glFinish so its time includes the rasteriser.
    void Frame();

    std::string error;

private:
    BenchWindow screen;
};
