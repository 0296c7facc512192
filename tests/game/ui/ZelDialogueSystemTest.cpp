// Reading the dialogue files, and the dialogue data the game ships.
#include "game/ui/ZelDialogueSystem.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/SingletonMem.h"
#include "engine/core/Transform.h"
#include "game/ui/ZelFont.h"
#include "support/TempResources.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

using namespace KestrelEngine;
using Table = ZelDialogueSystem::Table;

namespace
{
// A box holds at most three rows of text, each of at most this many characters, right of the portrait.
constexpr std::size_t kMaxRowLength = 48;
// These limits are tighter than the reader's own 7 rows of 50 characters, so shipped lines must
// fit a smaller space than the reader would cut them to.
constexpr int kMaxRows = 3;

// Writes the text to a temporary Dialogue.txt and reads it into an empty table. Tests check that
// reports name Dialogue.txt, so this file name matters.
Table Read(const TestSupport::TempResources& resources, const std::string& text)
{
    resources.Write("Data/Game/Dialogue.txt", text);
    Table table;
    ZelDialogueSystem::ReadTable((resources.Resources() / "Data/Game/Dialogue.txt").string(), table);
    return table;
}

// Builds rows of multi-byte letters: for example, Repeat of the two-byte É taken 50 times is 100
// bytes but 50 characters.
std::string Repeat(const std::string& text, std::size_t times)
{
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i)
    {
        repeated += text;
    }
    return repeated;
}

// Rows joined as a line of the box.
std::string Box(const std::string& row, int rows)
{
    // '>' separates the rows of one line, so Box("AB", 3) gives "AB>AB>AB".
    std::string line = row;
    for (int i = 1; i < rows; ++i)
    {
        line += ">" + row;
    }
    return line;
}

// This is the repository's own data folder, not the temporary one.
std::filesystem::path ShippedData()
{
    return TestSupport::SourceResources() / "Data" / "Game";
}

Table ReadShipped(const char* file)
{
    Table table;
    ZelDialogueSystem::ReadTable((ShippedData() / file).string(), table);
    return table;
}

// Reads the database as whitespace-separated triples of id, file and volume, and keeps the first
// word of each. A triple that is short of three words ends the loop.
std::set<std::string> ShippedSoundIds()
{
    std::ifstream database(ShippedData() / "SoundDatabase.txt");
    std::set<std::string> ids;
    std::string id;
    std::string file;
    std::string volume;
    while (database >> id >> file >> volume)
    {
        ids.insert(id);
    }
    return ids;
}

// Splits on '>'. An empty line gives no rows, and a trailing '>' adds no empty last row.
std::vector<std::string> Rows(const std::string& line)
{
    std::vector<std::string> rows;
    std::stringstream text(line);
    std::string row;
    while (std::getline(text, row, '>'))
    {
        rows.push_back(row);
    }
    return rows;
}
} // namespace

// Each case lists the table it should produce and how many log lines it should write.
TEST(DialogueFile, RecordsAreReadAsTheGameWritesThem)
{
    struct Case
    {
        const char* name;
        const char* text;
        Table expected;
        int reports;
    };
    // A bad id or a bad count stops the reading. Records read before it are kept, and nothing
    // after it is read, even a good record such as 11. A negative count, a count of 2147483647 and
    // a count past int all give an empty table and one report.
    const Case cases[] = {
        {"two records",
         "10 2\nHELLO>THERE\nSECOND\n11 1\nOTHER\n",
         {{10, {"HELLO>THERE", "SECOND"}}, {11, {"OTHER"}}},
         0},
        {"a repeated id appends", "10 1\nA\n11 1\nB\n10 2\nC\nD\n", {{10, {"A", "C", "D"}}, {11, {"B"}}}, 0},
        {"text after the count is ignored", "10 2 the lab, first words\nA\nB\n", {{10, {"A", "B"}}}, 0},
        {"spaces inside a line are kept", "10 1\n  TWO  SPACES \n", {{10, {"  TWO  SPACES "}}}, 0},
        {"CRLF line ends", "10 2 note\r\nA\r\nB\r\n11 1\r\nC\r\n", {{10, {"A", "B"}}, {11, {"C"}}}, 0},
        {"trailing line breaks add nothing", "10 1\nA\n\n\n", {{10, {"A"}}}, 0},
        {"no line break at the end", "10 1\nA", {{10, {"A"}}}, 0},
        {"an id on its own line", "10\n1\nA\n", {{10, {"A"}}}, 0},
        {"a count of zero", "10 0\n11 1\nB\n", {{10, {}}, {11, {"B"}}}, 0},
        {"a count past the end keeps what is there", "10 3\nA\nB\n", {{10, {"A", "B"}}}, 0},
        {"an empty file", "", {}, 0},
        {"a word where an id belongs", "10 1\nA\nTEN 1\nB\n", {{10, {"A"}}}, 1},
        {"a word where the count belongs", "10 ONE\nA\n11 1\nB\n", {}, 1},
        {"a word stuck to the count is ignored",
         "10 2X\nA\nB\n11 1\nC\n",
         {{10, {"A", "B"}}, {11, {"C"}}},
         0},
        {"a note stuck to the count is ignored",
         "10 2: note\nA\nB\n11 1\nC\n",
         {{10, {"A", "B"}}, {11, {"C"}}},
         0},
        {"a negative count", "10 -1\nA\n", {}, 1},
        {"a huge count", "10 2147483647\nA\n", {}, 1},
        {"a count beyond int", "10 99999999999\nA\n", {}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder and log capture, so reports from one case cannot count in
        // the next.
        TestSupport::TempResources resources;
        CoreTest::LogCapture log;
        EXPECT_EQ(Read(resources, c.text), c.expected);
        EXPECT_EQ(log.LineCount(), c.reports) << log.Text();
        // The file name is only checked when a report is expected.
        if (c.reports > 0)
        {
            EXPECT_NE(log.Text().find("Dialogue.txt"), std::string::npos) << log.Text();
        }
    }
}

TEST(DialogueFile, AHugeWordWhereAnIdBelongsIsEchoedShort)
{
    TestSupport::TempResources resources;
    CoreTest::LogCapture log;
    // One MiB of '7' with an X after it sits where an id belongs. The log repeats only the first
    // 64 characters, followed by "..." and the closing quote, and stays under 300 bytes.
    EXPECT_EQ(Read(resources, "10 1\nA\n" + std::string(1 << 20, '7') + "X 1\nB\n"), Table({{10, {"A"}}}));
    ASSERT_EQ(log.LineCount(), 1) << log.Text().substr(0, 500);
    EXPECT_NE(log.Text().find("Dialogue.txt"), std::string::npos);
    EXPECT_NE(log.Text().find(std::string(64, '7') + "...\""), std::string::npos);
    EXPECT_LE(log.Text().size(), 300u);
}

// However long a line is in the file, what is kept of it is what the box shows: its rows and the
// characters of each; one error line for the file names the first line cut and the limit.
TEST(DialogueFile, LinesPastWhatTheBoxShowsAreCutWithOneLineForTheFile)
{
    // BoxLines gives the reader cut to the box: 7 rows of 50 characters each.
    const DialogueLineReader box = ZelDialogueSystem::BoxLines();
    // The box is 1200 x 300 at y -200, the text starts at (-250, -180), glyphs 22 high, 17 apart, rows 37.
    ASSERT_EQ(box.Rows(), 7);
    ASSERT_EQ(box.Columns(), 50u);
    const std::string row(box.Columns(), 'A');
    const std::string full = Box(row, box.Rows());
    // Letters of two and four bytes, and a byte that starts none: each is one character of a row.
    const std::string e = "\xC3\x89";
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string stray = "\xC3";
    // Just under the size a data file may have: a larger one is refused whole.
    const std::string threeMegabytes(std::size_t{3} << 20, 'A');
    struct Case
    {
        const char* what;
        std::string lines; // the text lines of dialogue 10
        std::vector<std::string> kept;
        const char* report; // the start of the one error line, or nothing
    };
    // A cut keeps the first 50 characters of a row and the first 7 rows. For example, 3 MB of '>'
    // is 3 MiB of empty rows; cutting after the seventh row keeps six separators.
    const Case cases[] = {
        {"a full box", full + "\n", {full}, nullptr},
        {"a row one character too long",
         row + "B>" + row + "\n",
         {row + ">" + row},
         "line 1 of dialogue 10 "},
        {"a row more than the box has", "X\n" + full + ">C\n", {"X", full}, "line 2 of dialogue 10 "},
        {"3 MB in one row", threeMegabytes + "\n", {row}, "line 1 of dialogue 10 "},
        {"3 MB of row breaks",
         std::string(std::size_t{3} << 20, '>') + "\n",
         {std::string(6, '>')},
         "line 1 of dialogue 10 "},
        {"three long lines, one error line",
         row + "B\n" + row + "C\n" + row + "D\n",
         {row, row, row},
         "line 1 of dialogue 10 is longer than the box's 7 rows of 50 characters; it is cut there (and so "
         "are 2 "
         "more lines)"},
        {"3 MB without a line break at the end", threeMegabytes, {row}, "line 1 of dialogue 10 "},
        {"a row of 50 two-byte letters", Repeat(e, 50) + "\n", {Repeat(e, 50)}, nullptr},
        {"a full box of four-byte letters",
         Box(Repeat(emoji, 50), 7) + "\n",
         {Box(Repeat(emoji, 50), 7)},
         nullptr},
        {"a row cut after its fiftieth letter, never inside it",
         std::string(49, 'A') + e + "B\n",
         {std::string(49, 'A') + e},
         "line 1 of dialogue 10 "},
        {"51 four-byte letters", Repeat(emoji, 51) + "\n", {Repeat(emoji, 50)}, "line 1 of dialogue 10 "},
        {"a stray byte is one character",
         std::string(48, 'A') + stray + e + "\n",
         {std::string(48, 'A') + stray + e},
         nullptr},
        {"51 stray bytes", Repeat(stray, 51) + "\n", {Repeat(stray, 50)}, "line 1 of dialogue 10 "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        CoreTest::LogCapture log;
        // Cutting never drops a whole line, so kept has one entry for each written line and its
        // size is the count the record declares.
        const std::string count = std::to_string(c.kept.size());
        // A text that does not end its line ends the file; the others have a dialogue after them.
        const bool last = c.lines.back() != '\n';
        // Dialogue 11 is expected after the record, so a cut that swallowed the lines that follow
        // would fail the comparison.
        Table expected({{10, c.kept}, {11, {"AFTER"}}});
        if (last)
        {
            expected.erase(11);
        }
        EXPECT_EQ(Read(resources, "10 " + count + "\n" + c.lines + (last ? "" : "11 1\nAFTER\n")), expected);
        if (c.report == nullptr)
        {
            // With no report expected, the log must be completely empty, not just free of cut
            // messages.
            EXPECT_EQ(log.Text(), "");
            continue;
        }
        ASSERT_EQ(log.LineCount(), 1) << log.Text().substr(0, 500);
        // The report starts right after the file name and its closing quote and colon.
        EXPECT_NE(log.Text().find("Dialogue.txt\": " + std::string(c.report)), std::string::npos)
            << log.Text();
        EXPECT_NE(log.Text().find("the box's 7 rows of 50 characters"), std::string::npos) << log.Text();
    }
}

// A voice id is a word: one past a file name's length is cut there, with '>' a character like any other.
TEST(DialogueFile, VoiceIdsPastAFileNamesLengthAreCut)
{
    TestSupport::TempResources resources;
    CoreTest::LogCapture log;
    // The second line is 1 MiB of V and is kept as its first 255 characters. "A>B" stays whole
    // because this reader treats '>' as a plain character, not a row break.
    resources.Write("Data/Game/Voices.txt", "10 3\nA>B\n" + std::string(1 << 20, 'V') + "\nC\n");
    Table table;
    ZelDialogueSystem::ReadTable((resources.Resources() / "Data/Game/Voices.txt").string(), table,
                                 DialogueLineReader::ForWords(255));
    EXPECT_EQ(table, Table({{10, {"A>B", std::string(255, 'V'), "C"}}}));
    ASSERT_EQ(log.LineCount(), 1) << log.Text().substr(0, 500);
    EXPECT_NE(log.Text().find("Voices.txt\": line 2 of dialogue 10 is longer than 255 characters"),
              std::string::npos)
        << log.Text();
}

TEST(DialogueFile, AMissingFileGivesNothingAndSaysSo)
{
    TestSupport::TempResources resources;
    CoreTest::LogCapture log;
    // ReadTable adds to the table it is given, so on a missing file the earlier entry stays, and
    // one log line names the path.
    Table table{{10, {"KEPT"}}};
    ZelDialogueSystem::ReadTable((resources.Resources() / "Data/Game/Nowhere.txt").string(), table);
    EXPECT_EQ(table, (Table{{10, {"KEPT"}}}));
    EXPECT_EQ(log.LineCount(), 1);
    EXPECT_NE(log.Text().find("Nowhere.txt"), std::string::npos);
}

// The shipped lines fit the box and the font, every line has a voice, every voice is a sound of the
// database, and every shipped trigger archetype names a dialogue that has lines and their voices.
class ShippedDialogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The texture folder is set before the font is created. TearDown clears the paths so they
        // do not carry over into later tests.
        InitTransformStatics(1280, 720);
        gameDataPaths[GameKey::TextureFolder] = "../Resources/Textures/Game/";
        font = Factory::GetInstance()->Create<ZelFont>();
    }
    void TearDown() override
    {
        gameDataPaths.clear();
        KestrelEngine::DestroyRegistered();
    }

    // Only the test of missing glyphs writes files here.
    TestSupport::TempResources resources;
    ZelFont* font = nullptr;
};

TEST_F(ShippedDialogue, EveryLineFitsTheBoxInTheFontsGlyphsWithAVoice)
{
    CoreTest::LogCapture log;
    const Table lines = ReadShipped(ZelDialogueSystem::kDialogueFile);
    const Table voices = ReadShipped(ZelDialogueSystem::kVoiceFile);
    // Reading the shipped files must report nothing: no bad records and no cut lines.
    EXPECT_EQ(log.Text(), "");
    ASSERT_FALSE(lines.empty());
    for (const auto& [id, dialogue] : lines)
    {
        SCOPED_TRACE(testing::Message() << "dialogue " << id);
        EXPECT_FALSE(dialogue.empty());
        const auto found = voices.find(id);
        ASSERT_NE(found, voices.end());
        // A dialogue may have more voices than lines, but never fewer: each line needs the voice
        // at the same position.
        EXPECT_GE(found->second.size(), dialogue.size());
        for (const std::string& line : dialogue)
        {
            const std::vector<std::string> rows = Rows(line);
            EXPECT_LE(static_cast<int>(rows.size()), kMaxRows) << line;
            for (const std::string& row : rows)
            {
                EXPECT_LE(row.size(), kMaxRowLength) << row;
                for (char c : row)
                {
                    // A space passes without a glyph. Any other byte must be in glyphMap on its
                    // own, so a multi-byte letter fails here.
                    EXPECT_TRUE(c == ' ' || font->glyphMap.contains(c)) << "'" << c << "' in " << row;
                }
            }
        }
    }
}

// Voices of dialogues without lines too: the voice file is checked whole.
TEST_F(ShippedDialogue, EveryVoiceIsASoundOfTheDatabase)
{
    const Table voices = ReadShipped(ZelDialogueSystem::kVoiceFile);
    const std::set<std::string> sounds = ShippedSoundIds();
    ASSERT_FALSE(voices.empty());
    for (const auto& [id, spoken] : voices)
    {
        for (const std::string& voice : spoken)
        {
            // Every voice of every dialogue must be an id from the shipped sound database.
            EXPECT_TRUE(sounds.contains(voice)) << "dialogue " << id << " voice \"" << voice << "\"";
        }
    }
}

TEST_F(ShippedDialogue, EveryShippedTriggerNamesADialogueWithLinesAndTheirVoices)
{
    const Table lines = ReadShipped(ZelDialogueSystem::kDialogueFile);
    const Table voices = ReadShipped(ZelDialogueSystem::kVoiceFile);
    int triggers = 0;
    // Reads every archetype file in Objects as a list of words.
    for (const auto& entry : std::filesystem::directory_iterator(TestSupport::SourceResources() / "Objects"))
    {
        std::ifstream archetype(entry.path());
        std::vector<std::string> words{std::istream_iterator<std::string>(archetype),
                                       std::istream_iterator<std::string>()};
        // The record follows the component name; the header's object name is followed by a texture.
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
        {
            int id = 0;
            std::stringstream next(words[i + 1]);
            // A trigger is counted only when the word after DialogueTrigger reads as an int. This
            // skips the header's object name, which a texture name follows.
            if (words[i] == "DialogueTrigger" && next >> id)
            {
                ++triggers;
                const auto found = lines.find(id);
                EXPECT_TRUE(found != lines.end() && !found->second.empty())
                    << entry.path().filename() << " starts dialogue " << id;
                const auto spoken = voices.find(id);
                // The voice check only runs when the lines were found, so a missing dialogue fails
                // once, not twice.
                EXPECT_TRUE(found == lines.end() ||
                            (spoken != voices.end() && spoken->second.size() >= found->second.size()))
                    << entry.path().filename() << " starts dialogue " << id
                    << " without a voice for each line";
            }
        }
    }
    // With no triggers found, the loop would prove nothing.
    EXPECT_GT(triggers, 0);
}

// Loading the dialogue file names the characters its lines use that the font lacks, in one line for the
// file; showing those lines frame after frame says nothing more.
TEST_F(ShippedDialogue, CharactersTheFontLacksAreNamedOncePerFile)
{
    // Twenty letters: the report names the first 16 and adds "and 4 more".
    const std::string lowerCase = "abcdefghijklmnopqrst";
    struct Case
    {
        const char* what;
        std::string lines;  // the text lines of dialogue 10, two of them
        const char* report; // what the one warning says after the file's name, or nothing
    };
    // Each missing character is named once, even when it appears several times. A stray byte is
    // written as \xC3 and a tab as U+0009. A single missing character is reported with "it shows"
    // instead of "they show".
    const Case cases[] = {
        {"letters the font has", "CAFE!\nHI, YOU: \"OK\" 'NO'?\n", nullptr},
        {"an accented letter and an emoji", "CAF\xC3\x89\nHI \xF0\x9F\x98\x80 \xC3\x89\n",
         "the font has no glyph for \"\xC3\x89\", \"\xF0\x9F\x98\x80\"; they show as \"?\""},
        {"a stray byte and a tab", "CAF\xC3\nA\tB\n",
         "the font has no glyph for \"\\xC3\", \"U+0009\"; they show as \"?\""},
        {"one letter", "\xC3\x89\xC3\x89\n\xC3\x89\n",
         "the font has no glyph for \"\xC3\x89\"; it shows as \"?\""},
        {"more letters than one line names", lowerCase + "\nZ\n",
         "the font has no glyph for \"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", \"h\", \"i\", \"j\", "
         "\"k\", "
         "\"l\", \"m\", \"n\", \"o\", \"p\" and 4 more; they show as \"?\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        resources.Write("Data/Game/DialogueData.txt", "10 2\n" + c.lines + "11 1\nPLAIN\n");
        // Dialogue 11 and empty voice lines make the file whole, so nothing is played.
        resources.Write("Data/Game/VoiceData.txt", "10 2\n\n\n11 1\n\n"); // silent lines
        gameDataPaths[GameKey::DataFolder] = "../Resources/Data/Game/";
        ZelDialogueSystem* dialogue = ZelDialogueSystem::GetInstance();
        // The singleton keeps its lines between cases and ReadTable adds to them, so they are
        // cleared first.
        dialogue->lines.clear();
        CoreTest::LogCapture log;
        dialogue->LoadDialogueData();
        std::istringstream written(c.lines);
        std::string first;
        std::string second;
        std::getline(written, first);
        std::getline(written, second);
        // Lines with characters the font lacks are stored exactly as written; the '?' named in the
        // report is not put into the lines.
        EXPECT_EQ(dialogue->lines[10], (std::vector<std::string>{first, second})) << "kept as written";
        if (c.report == nullptr)
        {
            EXPECT_EQ(log.Text(), "");
        }
        else
        {
            ASSERT_EQ(log.LineCount(), 1) << log.Text();
            EXPECT_NE(log.Text().find("DialogueData.txt\": " + std::string(c.report)), std::string::npos)
                << log.Text();
        }
        // The log is saved after loading, and three frames of updates and drawing must add nothing
        // to it.
        const std::string loaded = log.Text();
        dialogue->Start(10, false);
        for (int frame = 0; frame < 3; ++frame)
        {
            dialogue->Update();
            dialogue->DrawText();
        }
        EXPECT_EQ(log.Text(), loaded) << "drawing says nothing";
        // Cancel so the next case starts with no dialogue running.
        dialogue->Cancel();
    }
}
