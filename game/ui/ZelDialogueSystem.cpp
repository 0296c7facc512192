/*
 * Loads dialogue text and voice ids from two data files into tables keyed by dialogue id, and
 * plays one dialogue at a time on screen. Start shows the box, portrait and prompt with the first
 * line. Update then shows the current line and starts its voice once; on Return it stops the voice
 * and moves to the next line or, after the last, calls End, which hides everything and clears
 * haltPhysics. currentId is -1 when no dialogue runs, and lineIndex names the line whose voice
 * StopVoice must stop, so both change only after StopVoice runs. Missing lines and voices are
 * warned about once per id.
 */
#include "game/ui/ZelDialogueSystem.h"
#include "engine/core/DataPaths.h"
#include "engine/core/DataWord.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Logging.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Utf8.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/states/MenuObjects.h"
#include "game/ui/ZelFont.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

using namespace KestrelEngine;

namespace
{
constexpr float kScreenZ = -1.2f;
constexpr bool kLoop = true;
constexpr Vec3 kBoxSize(1200.0f, 300.0f, 1.0f);
constexpr Vec3 kBoxCentre(0.0f, -200.0f, kScreenZ);
constexpr Vec3 kTextPosition(-250.0f, -180.0f, 0.0f);
// A file may lack any number of characters; its one line names this many of them.
constexpr std::size_t kNamedLackedCharacters = 16;

// A whole word as a decimal integer; false for anything else ("12x", "", "99999999999").
bool ParseInt(const std::string& word, int& value)
{
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // from_chars reports out-of-range values as an error, so "99999999999" fails rather than
    // wrapping.
    return error == std::errc() && stop == end && !word.empty();
}

// The decimal integer a word starts with ("2" of "2X" or "2:"); false when it starts with none.
bool ParseLeadingInt(const std::string& word, int& value)
{
    // A leading minus sign is accepted, so "-3" parses; ReadTable's range check turns that count
    // away.
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && stop != word.data();
}

// Reads the next number of a record; an end of file is quiet, any other word is reported.
// A count may have its comment stuck to it: the rest of its line is skipped anyway.
bool ReadNumber(TextSerializer& file, const char* what, bool leading, int& value)
{
    std::string word;
    if (!file.ReadWord(word))
    {
        return false;
    }
    if (leading ? ParseLeadingInt(word, value) : ParseInt(word, value))
    {
        return true;
    }
    LogError("Dialogue data \"" + file.Path() + "\": " + what + " \"" + EchoWord(word) +
             "\" is not a number; reading stops there");
    return false;
}

// The lines of a file cut to their limit: the first is named, the others counted, in one error line.
struct CutLines
{
    int count = 0;
    int firstId = 0;
    int firstLine = 0;

    void Note(bool cut, int id, int line)
    {
        // Only the first cut line is kept for the message; count grows with every cut line.
        if (cut && count++ == 0)
        {
            firstId = id;
            firstLine = line;
        }
    }

    void Report(const std::string& path, const DialogueLineReader& reader) const
    {
        if (count == 0)
        {
            return;
        }
        LogError("Dialogue data \"" + path + "\": line " + std::to_string(firstLine) + " of dialogue " +
                 std::to_string(firstId) + " is longer than " + reader.Limit() + "; it is cut there" +
                 (count > 1 ? " (and so are " + std::to_string(count - 1) + " more lines)" : ""));
    }
};
} // namespace

ZelDialogueSystem::ZelDialogueSystem()
{
    textBox =
        MakeScreenQuad({"UI_Textbox01.png", 1, 1, 0.0f, false, -1, -1, kBoxSize, kBoxCentre, 98.0f, false});
    portrait = MakeScreenQuad({"UI_NpcPortrait_Scientist.png", 1, 1, 0.0f, false, -1, -1,
                               Vec3(200.0f, 300.0f, 1.0f), Vec3(-445.0f, -185.0f, kScreenZ), 99.0f, false});
    enterPrompt = MakeScreenQuad({"UI_Button_Enter.png", 2, 1, 0.3f, kLoop, -1, -1, Vec3(140.0f, 40.0f, 1.0f),
                                  Vec3(470.0f, -265.0f, kScreenZ), 99.0f, false});
    font = Factory::GetInstance()->Create<ZelFont>();
    font->textPosition = kTextPosition;
}

void ZelDialogueSystem::LoadDialogueData()
{
    const std::string path = GamePath(GameKey::DataFolder) + kDialogueFile;
    Table read;
    ReadTable(path, read);
    // Lacking glyphs are checked on this file's lines alone, before they join lines.
    ReportLackedCharacters(path, read);
    for (auto& [id, more] : read)
    {
        // Lines for an id already in the table stay and the new ones follow, so loading twice
        // doubles each dialogue.
        std::vector<std::string>& into = lines[id];
        into.insert(into.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    ReadTable(GamePath(GameKey::DataFolder) + kVoiceFile, voices,
              DialogueLineReader::ForWords(kMaxFileNameWord));
}

void ZelDialogueSystem::ReportLackedCharacters(const std::string& path, const Table& table) const
{
    std::set<std::string_view> seen;
    std::string named;
    for (const auto& [id, dialogue] : table)
    {
        for (const std::string& line : dialogue)
        {
            for (const Utf8Character& character : font->Lacking(line))
            {
                // Each distinct character is named at most once, and past the 16th only the count
                // grows: 20 distinct characters give 16 names and "and 4 more".
                if (seen.insert(character.bytes).second && seen.size() <= kNamedLackedCharacters)
                {
                    named += (named.empty() ? "\"" : ", \"") + EchoCharacter(character) + "\"";
                }
            }
        }
    }
    if (seen.empty())
    {
        return;
    }
    const std::size_t unnamed = seen.size() - std::min(seen.size(), kNamedLackedCharacters);
    LogWarning("Dialogue data \"" + path + "\": the font has no glyph for " + named +
               (unnamed > 0 ? " and " + std::to_string(unnamed) + " more" : "") +
               (seen.size() == 1 ? "; it shows as \"" : "; they show as \"") + Utf8Of(font->replacementMark) +
               "\"");
}

DialogueLineReader ZelDialogueSystem::BoxLines()
{
    const float advance = ZelFont::kGlyphSize + ZelFont::kExtraAdvance;
    const float right = kBoxCentre.x + kBoxSize.x * 0.5f;
    // The span from the text start at x -250 to the box's right edge at x 600 is 850 units. The
    // first glyph's centre sits at the start, later centres are one advance apart, and the last
    // must keep half a glyph inside, giving floor((850 - half a glyph) / advance) + 1 columns.
    const float columns = std::floor((right - kTextPosition.x - ZelFont::kGlyphSize * 0.5f) / advance) + 1.0f;
    // This is the text row's distance to the nearer box edge: 130 to the top at y -50, against 170
    // to the bottom at y -350. Rows fit in twice that.
    const float halfHeight = std::min(kBoxCentre.y + kBoxSize.y * 0.5f - kTextPosition.y,
                                      kTextPosition.y - (kBoxCentre.y - kBoxSize.y * 0.5f));
    // n rows take n glyph heights plus n-1 gaps, so adding one gap to the height and dividing by
    // glyph plus gap gives n.
    const float rows =
        std::floor((2.0f * halfHeight + ZelFont::kLineGap) / (ZelFont::kGlyphSize + ZelFont::kLineGap));
    return DialogueLineReader::ForBox(static_cast<int>(rows), static_cast<std::size_t>(columns));
}

void ZelDialogueSystem::ReadTable(const std::string& path, Table& table, DialogueLineReader lineReader)
{
    TextSerializer file;
    if (!file.Open(path))
    {
        // A refused open stays quiet here; other failures warn, and either way the table is left
        // untouched.
        if (!file.Refused())
        {
            LogWarning("Dialogue data \"" + path + "\" could not be opened; it gives no lines");
        }
        return;
    }
    int id = 0;
    int count = 0;
    CutLines cuts;
    // A reader of zero columns consumes the rest of a line while keeping at most two bytes, and
    // returns it empty.
    DialogueLineReader comment = DialogueLineReader::ForWords(0);
    while (file.IsGood() && ReadNumber(file, "dialogue id", false, id) &&
           ReadNumber(file, "line count", true, count))
    {
        // count is checked before any of its lines are read, so a bad count keeps earlier records
        // and drops the rest of the file.
        if (count < 0 || count > kMaxLinesPerRecord)
        {
            LogError("Dialogue data \"" + path + "\": dialogue " + std::to_string(id) + " announces " +
                     std::to_string(count) + " lines; reading stops there");
            break;
        }
        std::string line;
        comment.Read(file.stream, line); // the rest of the count's line
        std::vector<std::string>& into = table[id];
        // A file ending inside a record gives that dialogue fewer lines than announced, with no
        // message.
        for (int i = 0; i < count && lineReader.Read(file.stream, line); ++i)
        {
            into.push_back(line);
            // Line numbers in the report count from 1 within the dialogue, not in the file.
            cuts.Note(lineReader.LastWasCut(), id, i + 1);
        }
    }
    cuts.Report(path, lineReader);
}

bool ZelDialogueSystem::HasLines(int id)
{
    const auto found = lines.find(id);
    if (found != lines.end() && !found->second.empty())
    {
        return true;
    }
    // Warns only the first time an id comes up empty, so repeated calls for the same id log once.
    if (reportedLines.insert(id).second)
    {
        LogWarning(std::string("Dialogue data \"") + GamePath(GameKey::DataFolder) + kDialogueFile +
                   "\": dialogue " + std::to_string(id) + " has no lines; its triggers stay quiet");
    }
    return false;
}

bool ZelDialogueSystem::IsShowing() const
{
    return textBox != nullptr && textBox->active;
}

void ZelDialogueSystem::Start(int id, bool halt)
{
    if (!HasLines(id))
    {
        return;
    }
    // The voice is stopped before currentId and lineIndex change, since StopVoice looks up the
    // voice of the line they still name.
    StopVoice();
    ShowObjects(true);
    haltPhysics = halt;
    lineIndex = 0;
    currentId = id;
    voiceStarted = false;
    // The box is drawn this frame already: not with the last line of the previous dialogue.
    font->text = lines.at(id).front();
}

void ZelDialogueSystem::Cancel()
{
    // currentId >= 0 also counts a dialogue whose objects are hidden, so haltPhysics is cleared
    // then too; with nothing running, haltPhysics stays as it is.
    const bool wasShowing = IsShowing() || currentId >= 0;
    StopVoice();
    voiceStarted = false;
    ShowObjects(false);
    currentId = -1;
    lineIndex = 0;
    if (wasShowing)
    {
        haltPhysics = false;
    }
}

void ZelDialogueSystem::Update()
{
    if (!IsShowing() || currentId < 0)
    {
        return;
    }
    const auto found = lines.find(currentId);
    if (found == lines.end() || lineIndex < 0 || lineIndex >= static_cast<int>(found->second.size()))
    {
        End(); // only a table changed under a running dialogue gets here
        return;
    }
    font->text = found->second[lineIndex];
    // The voice starts on the first Update of each line; voiceStarted keeps it from restarting
    // every frame.
    if (!voiceStarted)
    {
        const std::string voice = CurrentVoice();
        if (!voice.empty())
        {
            ZelSoundManager::GetInstance()->Play(voice);
        }
        voiceStarted = true;
    }
    if (!InputSystem::GetInstance()->IsKeyTriggered(Platform::Vk::Return))
    {
        return;
    }
    StopVoice();
    voiceStarted = false;
    if (lineIndex + 1 < static_cast<int>(found->second.size()))
    {
        // The new line shows from the next Update, which also starts its voice.
        ++lineIndex;
        return;
    }
    End();
}

void ZelDialogueSystem::DrawText()
{
    if (IsShowing() && font != nullptr)
    {
        font->DrawText();
    }
}

void ZelDialogueSystem::End()
{
    // End leaves lineIndex as it is; Start resets it to 0.
    haltPhysics = false;
    ShowObjects(false);
    currentId = -1;
}

void ZelDialogueSystem::ShowObjects(bool show)
{
    for (GameObject* object : {textBox, portrait, enterPrompt})
    {
        if (object != nullptr)
        {
            object->SetActive(show);
        }
    }
}

void ZelDialogueSystem::StopVoice()
{
    if (!voiceStarted || currentId < 0)
    {
        return;
    }
    const std::string voice = CurrentVoice();
    if (!voice.empty())
    {
        ZelSoundManager::GetInstance()->Stop(voice);
    }
}

// Warns once per dialogue id, naming only the first line found without a voice. The empty string
// means there is no voice to play or stop.
std::string ZelDialogueSystem::CurrentVoice()
{
    const auto found = voices.find(currentId);
    if (found != voices.end() && lineIndex >= 0 && lineIndex < static_cast<int>(found->second.size()))
    {
        return found->second[lineIndex];
    }
    if (reportedVoices.insert(currentId).second)
    {
        LogWarning(std::string("Dialogue data \"") + GamePath(GameKey::DataFolder) + kVoiceFile +
                   "\": dialogue " + std::to_string(currentId) + " has no voice for line " +
                   std::to_string(lineIndex + 1) + "; such lines play none");
    }
    return "";
}
