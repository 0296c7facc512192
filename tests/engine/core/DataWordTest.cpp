/*
 * Tests EchoWord, which shortens a word for messages, and IsFileNameWord, which accepts
 * slash-separated relative names up to kMaxFileNameWord characters. It rejects empty, dot-dot,
 * dot-led, absolute, trailing-slash, double-slash and backslash names, and names with NUL, tab or
 * DEL.
 */
#include "engine/core/DataWord.h"
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;

TEST(DataWord, EchoKeepsShortWordsAndCutsLongOnes)
{
    EXPECT_EQ(EchoWord(""), "");
    EXPECT_EQ(EchoWord(std::string(kEchoedWordChars, 'a')), std::string(kEchoedWordChars, 'a'));
    // One character over the limit keeps the first kEchoedWordChars characters and adds three
    // dots.
    EXPECT_EQ(EchoWord(std::string(kEchoedWordChars + 1, 'a')), std::string(kEchoedWordChars, 'a') + "...");
    // 50u << 20 is 52,428,800 characters, and the result is still only kEchoedWordChars + 3 long.
    EXPECT_EQ(EchoWord(std::string(50u << 20, 'a')).size(), kEchoedWordChars + 3);
}

TEST(DataWord, FileNameWords)
{
    const struct
    {
        std::string word;
        bool fileName;
    } cases[] = {
        {"Crate", true},
        {"Zel/RangeEnemy", true},
        {"Level2_Main", true},
        {"a.b", true},
        {std::string(kMaxFileNameWord, 'x'), true},
        {"", false},
        {std::string(kMaxFileNameWord + 1, 'x'), false},
        {"..", false},
        {"../Crate", false},
        {"Zel/../../Crate", false},
        {"./Crate", false},
        {"/Crate", false},
        {"Zel/", false},
        {"Zel//Crate", false},
        {"Zel\\Crate", false},
        {std::string("Cr\0ate", 6), false},
        {"Cr\tate", false},
        {"Cr\x7f"
         "ate",
         false},
    };
    for (const auto& c : cases)
    {
        // Failing words are printed through EchoWord, so the over-limit cases stay short in the
        // message.
        EXPECT_EQ(IsFileNameWord(c.word), c.fileName) << EchoWord(c.word);
    }
}
