// Random play of the main game state. The first byte picks a shipped level (0 the menu level), the
// second its spawn point; every byte after is one frame, with a key going down or up before it:
// bits 0-3 the key (0: none), bit 4 down. The engine and the game state are built once; each input
// starts from a restart of its level with every key up, so no input pays for the menu level's load.
// Entering another level than the last input's rebuilds that level's tile quads, which costs more
// than the play: TIDEWELL_FUZZ_LEVEL=n holds every input on level n (the first byte is then ignored).
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzHarness.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <cstdlib>

namespace
{
// Frames an input may play (160 ms of game time): a key's first effects, a jump's start, a change of
// form, a pause, at a cost near the restart's own, so the fuzzer tries many inputs.
constexpr size_t kMaxFrames = 8;
constexpr int kLevels = 6;
constexpr int kSpawns = 3;

int KeyOf(uint8_t byte)
{
    namespace Vk = Platform::Vk;
    static constexpr int kKeys[16] = {0,          Vk::Left,   Vk::Right,  Vk::Up, Vk::Down, Vk::Space,
                                      Vk::Return, Vk::Escape, Vk::LShift, 'A',    'S',      'D',
                                      Vk::F1,     'G',        '2',        '0'};
    return kKeys[byte & 0x0F];
}

int LevelOf(uint8_t byte)
{
    static const char* held = std::getenv("TIDEWELL_FUZZ_LEVEL");
    return held != nullptr ? std::abs(std::atoi(held)) % kLevels : byte % kLevels;
}

int Play(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    Fuzz::FuzzGame& game = Fuzz::FuzzGame::Get();
    game.ClearInput();
    game.game->debugMode = false;
    game.EnterLevel(LevelOf(data[0]), data[1] % kSpawns);
    const size_t frames = std::min(size - 2, kMaxFrames);
    for (size_t i = 0; i < frames; ++i)
    {
        const uint8_t byte = data[2 + i];
        if (const int key = KeyOf(byte))
        {
            Fuzz::FuzzGame::Key(key, (byte & 0x10) != 0);
        }
        game.Frame();
    }
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(game_state, Play)
