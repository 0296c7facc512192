#pragma once
#include "engine/core/Singleton.h"
#include "game/ui/DialogueLineReader.h"
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KestrelEngine
{
class GameObject;
} // namespace KestrelEngine
class ZelFont;

// The scientist's dialogues: a text box at the bottom of the screen with a portrait, a blinking Enter
// prompt and one line of text at a time, each line with its own voice. Lines and voice ids come from
// "DialogueData.txt" and "VoiceData.txt" in the game data folder; a trigger starts a dialogue by id and
// Enter moves on a line. The main game state runs Update every frame and DrawText in its interface draw.
class ZelDialogueSystem : public KestrelEngine::Singleton<ZelDialogueSystem>
{
public:
    using Table = std::map<int, std::vector<std::string>>;
    static constexpr const char* kDialogueFile = "DialogueData.txt";
    static constexpr const char* kVoiceFile = "VoiceData.txt";
    // A record may announce no more lines than this; a larger count is bad data.
    static constexpr int kMaxLinesPerRecord = 1000;

    // Builds the text box, portrait, Enter prompt (all hidden) and the font.
    ZelDialogueSystem();
    ZelDialogueSystem(const ZelDialogueSystem&) = delete;
    ZelDialogueSystem& operator=(const ZelDialogueSystem&) = delete;
    // The font belongs to the factory and the objects to the entity manager.
    ~ZelDialogueSystem() override = default;

    // Reads both files of the game data folder into lines and voices (appending to what is there); the
    // characters of the lines that the font lacks are named in one line for the file.
    void LoadDialogueData();
    // Appends the records of one file to table; a missing file adds nothing. Records one after the
    // other: id, line count, the rest of that line ignored, then count whole lines, each cut to what
    // lineReader allows (one error line for the file says so).
    static void ReadTable(const std::string& path, Table& table, DialogueLineReader lineReader = BoxLines());
    // The rows and columns of glyphs that fall inside the text box: the font's cells from the text
    // position rightwards, its rows centred on the text position's height.
    static DialogueLineReader BoxLines();

    // Once per frame: shows the current line, starts its voice, and on Enter moves on or ends.
    void Update();
    // Shows the box on line 0 of dialogue id with haltPhysics := halt. Nothing for an id without lines.
    void Start(int id, bool halt);
    // Takes the dialogue down at once: voice stopped, box hidden, id -1, and haltPhysics cleared when a
    // dialogue was up (a halt someone else set stays).
    void Cancel();
    // Draws the current line while the box is shown (interface drawing, GL context current).
    void DrawText();

    // Dialogue id has at least one line; an id without is reported once.
    bool HasLines(int id);
    // A dialogue is on screen.
    bool IsShowing() const;

    ZelFont* font = nullptr;
    KestrelEngine::GameObject* textBox = nullptr;
    KestrelEngine::GameObject* portrait = nullptr;
    KestrelEngine::GameObject* enterPrompt = nullptr;
    Table lines;
    Table voices;
    int currentId = -1;
    int lineIndex = 0;
    bool voiceStarted = false;

private:
    // Names, in one warning line, the characters of table (read from path) that show as the font's mark.
    void ReportLackedCharacters(const std::string& path, const Table& table) const;
    void ShowObjects(bool show);
    void StopVoice();
    // The voice of the current line, or empty (reported once per dialogue) when the data gives none.
    std::string CurrentVoice();
    void End();

    std::set<int> reportedLines;
    std::set<int> reportedVoices;
};
