#include "engine/core/DataPaths.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
const std::map<int, std::string> sevenPaths = {{0, "tex/"},   {1, "b"},       {2, "c"},    {3, "w.vert"},
                                               {4, "s.frag"}, {5, "ui.vert"}, {6, "dumps"}};
}

TEST(DataPaths, SevenWordsOnLinesOrOneLineGiveTheSameTable)
{
    for (const char* text :
         {"tex/\nb\nc\nw.vert\ns.frag\nui.vert\ndumps\n", "tex/ b c\tw.vert s.frag ui.vert dumps",
          "tex/\r\nb\r\nc\r\nw.vert\r\ns.frag\r\nui.vert\r\ndumps\r\n"})
    {
        TestSupport::TempResources resources;
        resources.Write("Data/datapath_engine.txt", text);
        engineDataPaths.clear();
        LoadEngineDataPaths();
        EXPECT_EQ(engineDataPaths, sevenPaths) << text;
    }
}

TEST(DataPaths, ShortGameFileRepeatsItsLastWord)
{
    TestSupport::TempResources resources;
    resources.Write("Data/datapath_game.txt", "data/ objects/ textures/\n");
    LoadGameDataPaths();
    EXPECT_EQ(gameDataPaths, (std::map<int, std::string>{
                                 {7, "data/"}, {8, "objects/"}, {0, "textures/"}, {9, "textures/"}}));
}

TEST(DataPaths, MissingFileGivesEmptyEntriesForEveryKey)
{
    TestSupport::TempResources resources;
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
    EXPECT_EQ(GamePath(static_cast<GameKey::Id>(42)), "");
    EXPECT_TRUE(gameDataPaths.empty());
}
