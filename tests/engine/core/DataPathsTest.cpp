/*
 * Tests the loaders that read whitespace-separated words from the engine and game data-path files
 * into the global key-to-path maps engineDataPaths and gameDataPaths, and the GamePath lookup.
 * Each test writes its file into a TempResources sandbox before it calls a loader. Newline, space,
 * tab and CRLF separators must give the same table. A game file with too few words repeats its
 * last word into the remaining keys. A missing or short file still fills every key and logs
 * exactly one error.
 */
#include "engine/core/DataPaths.h"
#include "CoreTestSupport.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
// The seven words land on keys 0 through 6 in file order, so the position of a word in the file
// decides which key gets it.
const std::map<int, std::string> sevenPaths = {{0, "tex/"},   {1, "b"},       {2, "c"},    {3, "w.vert"},
                                               {4, "s.frag"}, {5, "ui.vert"}, {6, "dumps"}};
}

TEST(DataPaths, SevenWordsOnLinesOrOneLineGiveTheSameTable)
{
    // Three layouts of the same seven words: one per line with LF, one line mixing spaces and a
    // tab, and one per line with CRLF, where no CR may end up inside a path.
    for (const char* text :
         {"tex/\nb\nc\nw.vert\ns.frag\nui.vert\ndumps\n", "tex/ b c\tw.vert s.frag ui.vert dumps",
          "tex/\r\nb\r\nc\r\nw.vert\r\ns.frag\r\nui.vert\r\ndumps\r\n"})
    {
        TestSupport::TempResources resources;
        resources.Write("Data/datapath_engine.txt", text);
        // Cleared first so a table left from an earlier iteration cannot make the comparison pass.
        engineDataPaths.clear();
        LoadEngineDataPaths();
        EXPECT_EQ(engineDataPaths, sevenPaths) << text;
    }
}

TEST(DataPaths, ShortGameFileRepeatsItsLastWord)
{
    TestSupport::TempResources resources;
    // Three words for four keys: keys 7, 8 and 0 take the words in order, and key 9 reuses the
    // last word, "textures/".
    resources.Write("Data/datapath_game.txt", "data/ objects/ textures/\n");
    LoadGameDataPaths();
    EXPECT_EQ(gameDataPaths, (std::map<int, std::string>{
                                 {7, "data/"}, {8, "objects/"}, {0, "textures/"}, {9, "textures/"}}));
}

TEST(DataPaths, MissingFileGivesEmptyEntriesForEveryKey)
{
    TestSupport::TempResources resources;
    // No file is written, yet all seven keys must exist, each with an empty path.
    LoadEngineDataPaths();
    ASSERT_EQ(engineDataPaths.size(), 7u);
    for (const auto& [key, path] : engineDataPaths)
    {
        EXPECT_TRUE(path.empty()) << key;
    }
}

TEST(DataPaths, LookupOfAnAbsentKeyDoesNotInsert)
{
    gameDataPaths.clear();
    // 42 is cast to a key the table does not hold; GamePath must return an empty string without
    // adding an entry, as operator[] on the map would.
    EXPECT_EQ(GamePath(static_cast<GameKey::Id>(42)), "");
    EXPECT_TRUE(gameDataPaths.empty());
}

TEST(DataPaths, MissingOrShortFileLogsOneErrorNamingTheFileAndTheEntry)
{
    struct Case
    {
        const char* text; // null: no file
        const char* named;
    };
    // Each case names text that the single error must contain: three words miss the fourth entry,
    // one word misses the second, an empty file misses the first, no file reports that it could
    // not be opened, and four words log nothing.
    const Case cases[] = {
        {"data/ objects/ textures/\n", "sound folder"},
        {"data/\n", "archetype folder"},
        {"", "game data folder"},
        {nullptr, "could not be opened"},
        {"data/ objects/ textures/ sounds/\n", nullptr},
    };
    for (const Case& c : cases)
    {
        TestSupport::TempResources resources;
        if (c.text != nullptr)
        {
            resources.Write("Data/datapath_game.txt", c.text);
        }
        CoreTest::LogCapture log;
        LoadGameDataPaths();
        const std::string text = log.Text();
        if (c.named == nullptr)
        {
            EXPECT_EQ(log.LineCount(), 0) << text;
            continue;
        }
        EXPECT_EQ(log.LineCount(), 1) << text;
        EXPECT_NE(text.find("datapath_game.txt"), std::string::npos) << text;
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        // Even after the error, the table holds all four game keys.
        EXPECT_EQ(gameDataPaths.size(), 4u);
    }
}
