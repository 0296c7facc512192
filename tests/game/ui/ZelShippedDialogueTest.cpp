// The dialogues as shipped: every trigger archetype names a dialogue that has lines and a voice for each
// line, every voice is a sound of the database, and every line fits the text box in the font's glyphs.
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/SingletonMem.h"
#include "engine/core/Transform.h"
#include "game/ui/ZelDialogueSystem.h"
#include "game/ui/ZelFont.h"
#include "support/TempResources.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

using namespace KestrelEngine;

namespace
{
// Rows longer than this run past the right edge of the text box.
constexpr size_t kMaxRowLength = 48;

// Resolves the shipped game data folder under the test resources; SetUp reads the dialogue and
// voice tables from it, and SoundIds reads the sound database there.
std::filesystem::path GameData()
{
    return TestSupport::SourceResources() / "Data" / "Game";
}

// Dialogue id of every shipped archetype with a "DialogueTrigger" component line, by archetype file name.
std::map<std::string, int> TriggerIds()
{
    // Keyed by archetype file name, so a file with several DialogueTrigger lines keeps only the id
    // of its last one.
    std::map<std::string, int> ids;
    for (const auto& entry : std::filesystem::directory_iterator(TestSupport::SourceResources() / "Objects"))
    {
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line))
        {
            std::istringstream words(line);
            std::string component;
            int id = 0;
            // A line counts only when its first word is DialogueTrigger and an integer follows it;
            // a line with a missing or non-numeric id is skipped.
            if (words >> component >> id && component == "DialogueTrigger")
            {
                ids[entry.path().filename().string()] = id;
            }
        }
    }
    return ids;
}

std::set<std::string> SoundIds()
{
    std::set<std::string> ids;
    std::ifstream database(GameData() / "SoundDatabase.txt");
    std::string line;
    while (std::getline(database, line))
    {
        std::string id;
        // The first whitespace-separated word of each line is taken as a sound id; a blank line
        // yields no word and is skipped.
        if (std::istringstream(line) >> id)
        {
            ids.insert(id);
        }
    }
    return ids;
}

class ShippedDialogues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZelDialogueSystem::ReadTable((GameData() / ZelDialogueSystem::kDialogueFile).string(), lines);
        ZelDialogueSystem::ReadTable((GameData() / ZelDialogueSystem::kVoiceFile).string(), voices);
    }
    void TearDown() override
    {
        // Clears the paths and destroys the registered singletons, so nothing one test sets up
        // reaches the next.
        gameDataPaths.clear();
        for (SingletonMem* singleton : singletonRegistry)
        {
            singleton->Destroy();
        }
        singletonRegistry.clear();
    }

    ZelDialogueSystem::Table lines;
    ZelDialogueSystem::Table voices;
};

TEST_F(ShippedDialogues, EveryTriggerNamesADialogueWithAVoiceForEachLine)
{
    const std::map<std::string, int> triggers = TriggerIds();
    // Guards against a pass that checks nothing: if no archetype was found or parsed, the loop
    // below would never run.
    ASSERT_FALSE(triggers.empty());
    for (const auto& [archetype, id] : triggers)
    {
        const auto text = lines.find(id);
        // ASSERT ends the test at the first missing dialogue, because the next line reads
        // text->second.
        ASSERT_NE(text, lines.end()) << archetype << " names dialogue " << id;
        EXPECT_FALSE(text->second.empty()) << archetype << " names dialogue " << id;
        const auto spoken = voices.find(id);
        ASSERT_NE(spoken, voices.end()) << "dialogue " << id << " has no voices";
        // Voices may outnumber lines but must not fall short: a dialogue of 3 lines with 2 voices
        // fails.
        EXPECT_GE(spoken->second.size(), text->second.size()) << "dialogue " << id;
    }
}

TEST_F(ShippedDialogues, EveryVoiceIsASoundOfTheDatabase)
{
    const std::set<std::string> sounds = SoundIds();
    for (const auto& [id, spoken] : voices)
    {
        for (const std::string& voice : spoken)
        {
            EXPECT_EQ(sounds.count(voice), 1u) << "dialogue " << id << " voice \"" << voice << "\"";
        }
    }
}

TEST_F(ShippedDialogues, EveryLineFitsTheBoxInTheFontsGlyphs)
{
    // The font is created through the factory after the transform statics and the texture folder
    // path are set; TearDown clears the path again.
    InitTransformStatics(1280, 720);
    gameDataPaths[GameKey::TextureFolder] = "../Resources/Textures/Game/";
    const ZelFont* font = Factory::GetInstance()->Create<ZelFont>();
    for (const auto& [id, text] : lines)
    {
        for (const std::string& line : text)
        {
            std::istringstream rows(line);
            std::string row;
            // A '>' splits a line into rows, and each row alone must fit kMaxRowLength, so "ab>cd"
            // is checked as "ab" and "cd".
            while (std::getline(rows, row, '>'))
            {
                EXPECT_LE(row.size(), kMaxRowLength) << "dialogue " << id << ": \"" << row << "\"";
                for (char character : row)
                {
                    // A space needs no glyph; every other character of a row, letters and
                    // punctuation alike, must be a key of the font's glyph map.
                    EXPECT_TRUE(character == ' ' || font->glyphMap.count(character) == 1)
                        << "dialogue " << id << " has no glyph for '" << character << "': \"" << row << "\"";
                }
            }
        }
    }
}
} // namespace
