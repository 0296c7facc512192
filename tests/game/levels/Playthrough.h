#pragma once
// A recorded play-through: the level and spawn point it starts at and the keys pressed and released at
// their frame numbers. Header only and free of GoogleTest, so the benchmarks replay the same files.
//
// File format, one item per line; '#' starts a comment, blank lines are skipped:
//   level <n> spawn <i>          first line: the level entered and its spawn point "p" + i, optionally
//                                followed by "deaths <d>": the player dies d times on the way and comes back
//   <frame> <key> down|up        a key goes down or up before that frame runs (frame 0 is the first)
// Frames never go backwards. Keys: Left Right Up Down Space Return Escape LShift F and the letters A-Z.
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WindowProc.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/KeyState.h"
#include "platform/Message.h"
#include "platform/VirtualKeys.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Playthrough
{
// The last level ends at the end scene instead of an exit.
constexpr int kFinalLevel = 5;

struct KeyEvent
{
    int frame = 0;
    int key = 0;
    bool down = false;
};

struct Script
{
    int level = -1;
    int spawn = 0;
    // Deaths the play-through goes through on purpose (each followed by the respawn).
    int deaths = 0;
    std::vector<KeyEvent> events;
    // Empty when the file was read whole; otherwise the line at fault and why.
    std::string error;

    int LastFrame() const { return events.empty() ? 0 : events.back().frame; }
};

inline const std::vector<std::pair<std::string, int>>& NamedKeys()
{
    namespace Vk = Platform::Vk;
    static const std::vector<std::pair<std::string, int>> kNamed = {
        {"Left", Vk::Left},   {"Right", Vk::Right},   {"Up", Vk::Up},         {"Down", Vk::Down},
        {"Space", Vk::Space}, {"Return", Vk::Return}, {"Escape", Vk::Escape}, {"LShift", Vk::LShift},
        {"F1", Vk::F1},       {"Tab", Vk::Tab}};
    return kNamed;
}

inline std::optional<int> KeyCode(const std::string& name)
{
    for (const auto& [keyName, code] : NamedKeys())
    {
        if (name == keyName)
        {
            return code;
        }
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    {
        return name[0];
    }
    return std::nullopt;
}

namespace Detail
{
inline std::string StripComment(const std::string& line)
{
    return line.substr(0, line.find('#'));
}

inline bool ReadHeader(std::istringstream& words, Script& script)
{
    std::string levelWord;
    std::string spawnWord;
    std::string deathsWord;
    std::string rest;
    if (!(words >> levelWord >> script.level >> spawnWord >> script.spawn) || levelWord != "level" ||
        spawnWord != "spawn" || script.level < 0 || script.spawn < 0)
    {
        return false;
    }
    if (words >> deathsWord && (deathsWord != "deaths" || !(words >> script.deaths) || script.deaths < 0))
    {
        return false;
    }
    return !(words >> rest);
}

// Empty when the line is a good key event (appended); otherwise why not.
inline std::string ReadEvent(std::istringstream& words, Script& script)
{
    KeyEvent event;
    std::string keyName;
    std::string motion;
    std::string rest;
    if (!(words >> event.frame >> keyName >> motion) || (words >> rest))
    {
        return "expected \"<frame> <key> down|up\"";
    }
    const std::optional<int> code = KeyCode(keyName);
    if (!code)
    {
        return "unknown key \"" + keyName + "\"";
    }
    if (motion != "down" && motion != "up")
    {
        return "\"" + motion + "\" is neither down nor up";
    }
    if (event.frame < 0 || event.frame < script.LastFrame())
    {
        return "frame " + std::to_string(event.frame) + " goes backwards";
    }
    event.key = *code;
    event.down = motion == "down";
    script.events.push_back(event);
    return "";
}
} // namespace Detail

inline Script Parse(std::istream& in)
{
    Script script;
    std::string line;
    bool headerRead = false;
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::istringstream words(Detail::StripComment(line));
        std::string first;
        if (!(std::istringstream(words.str()) >> first))
        {
            continue;
        }
        std::string error;
        if (!headerRead)
        {
            headerRead = Detail::ReadHeader(words, script);
            error = headerRead ? "" : "expected \"level <n> spawn <i>\"";
        }
        else
        {
            error = Detail::ReadEvent(words, script);
        }
        if (!error.empty())
        {
            script.error = "line " + std::to_string(number) + ": " + error;
            return script;
        }
    }
    if (!headerRead)
    {
        script.error = "no \"level <n> spawn <i>\" line";
    }
    return script;
}

inline Script Load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
    {
        Script missing;
        missing.error = "cannot open " + file.string();
        return missing;
    }
    Script script = Parse(in);
    if (!script.error.empty())
    {
        script.error = file.filename().string() + " " + script.error;
    }
    return script;
}

// A key as the message loop delivers it: the window message (the any-key flag) and the key table.
inline void Press(int key, bool down)
{
    KestrelEngine::WndProc(
        Platform::Message{down ? Platform::MessageType::KeyDown : Platform::MessageType::KeyUp, key, 0});
    Platform::SetKeyDown(key, down);
}

struct Outcome
{
    bool finished = false;
    // Died once more than the script plans, or dead when it stopped.
    bool died = false;
    int deaths = 0;
    int frame = 0;
    KestrelEngine::Vec3 position;
    int form = 0;
    int life = 0;
    bool halted = false;

    std::string Where() const
    {
        std::ostringstream text;
        text << "frame " << frame << ", player at (" << position.x << ", " << position.y << ", " << position.z
             << ") form " << form << " life " << life << (halted ? " halted" : "");
        return text.str();
    }
    std::string Describe() const
    {
        return std::string(finished ? "finished at "
                           : died   ? "died at "
                                    : "ran out at ") +
               Where() + ", " + std::to_string(deaths) + " death(s)";
    }
};

// TIDEWELL_TRACE=N prints where the player is every N frames while a play-through runs: the aid for
// recording one (walk the path, read the frames off the trace, write the key lines).
inline int TraceEvery()
{
    const char* every = std::getenv("TIDEWELL_TRACE");
    return every == nullptr ? 0 : std::max(0, std::atoi(every));
}

inline std::string KeyName(int code)
{
    for (const auto& [name, named] : NamedKeys())
    {
        if (named == code)
        {
            return name;
        }
    }
    return std::string(1, static_cast<char>(code));
}

// TIDEWELL_RECORD=file turns the replay into a recorder: the script's frames then count only the frames
// without a dialogue on screen, every dialogue line is answered with Return as soon as it shows, and the
// keys as played, at their real frames, are written to the file: the play-through to keep.
class Recorder
{
public:
    explicit Recorder(const Script& script)
    {
        if (const char* path = std::getenv("TIDEWELL_RECORD"))
        {
            out.open(path);
            out << "level " << script.level << " spawn " << script.spawn;
            if (script.deaths > 0)
            {
                out << " deaths " << script.deaths;
            }
            out << "\n";
        }
    }
    bool On() const { return out.is_open(); }
    void Press(int frame, int key, bool down)
    {
        Playthrough::Press(key, down);
        if (On())
        {
            out << frame << " " << KeyName(key) << (down ? " down" : " up") << "\n";
        }
    }
    // While a dialogue shows: Return goes down and up on alternate frames. True when this frame was one.
    bool AnswerDialogue(int frame)
    {
        const bool showing = ZelDialogueSystem::Exists() && ZelDialogueSystem::GetInstance()->IsShowing();
        if (!On() || (!showing && !returnDown))
        {
            return false;
        }
        returnDown = !returnDown;
        Press(frame, Platform::Vk::Return, returnDown);
        return showing;
    }

private:
    std::ofstream out;
    bool returnDown = false;
};

// Enters the script's level, feeds its keys at their frames through frame() (one 20 ms frame of the
// engine), and stops at the first of: the level is left (another level is chosen, or for the last level
// the game state gives way to the end scene), the player dies once more than the script plans, or margin
// frames after the last key.
template <typename RunFrame> Outcome Replay(const Script& script, RunFrame frame, int margin)
{
    using namespace KestrelEngine;
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    GameStateManager* states = GameStateManager::GetInstance();
    game->level = script.level;
    game->player->spawnIndex = script.spawn;
    if (states->currentState == game)
    {
        states->RestartState();
    }
    else
    {
        states->ChangeState(game); // from the cut scene or the end scene a replay before left in
    }
    const int traceEvery = TraceEvery();
    Recorder recorder(script);
    Outcome outcome;
    size_t next = 0;
    bool wasAlive = true;
    int played = 0; // the script's clock: every frame, or when recording those without a dialogue
    const int lastFrame = script.LastFrame() + margin;
    for (outcome.frame = 0; played <= lastFrame; ++outcome.frame)
    {
        if (!recorder.AnswerDialogue(outcome.frame))
        {
            for (; next < script.events.size() && script.events[next].frame == played; ++next)
            {
                recorder.Press(outcome.frame, script.events[next].key, script.events[next].down);
            }
            ++played;
        }
        frame();
        const ZelPlayer& player = *game->player;
        outcome.position = player.body->GetComponent<Transform>()->position;
        outcome.form = player.formIndex;
        outcome.life = player.lifeState;
        outcome.halted = haltPhysics;
        if (traceEvery > 0 && outcome.frame % traceEvery == 0)
        {
            std::cout << "[trace] " << outcome.Where() << (recorder.On() ? ", script frame " : "")
                      << (recorder.On() ? std::to_string(played - 1) : "") << std::endl;
        }
        const bool stateLeft = states->currentState != game;
        outcome.finished = script.level == kFinalLevel ? stateLeft : stateLeft || game->level != script.level;
        const bool alive = player.lifeState == LifeState::Alive && !player.deathPending;
        outcome.deaths += wasAlive && !alive ? 1 : 0;
        wasAlive = alive;
        outcome.died = outcome.deaths > script.deaths || (outcome.finished && !alive);
        if (outcome.finished || outcome.died)
        {
            break;
        }
    }
    for (const KeyEvent& event : script.events)
    {
        Platform::SetKeyDown(event.key, false);
    }
    return outcome;
}
} // namespace Playthrough
