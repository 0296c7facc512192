/*
 * Runs TextSerializer over small text files and checks what each typed read returns. Each case
 * writes its text through TempResources, opens it in a new serializer and runs a string of
 * one-letter operations through Read. Read turns every result into text, so a whole sequence can
 * be compared with one vector. Read also checks that a failed read leaves its target as it was.
 * Separate tests cover a file that does not exist and the point where the stream stops reporting
 * good.
 */
#include "engine/core/TextSerializer.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// One read: i int, f float, c char, l line, w word. The result is the value read as text, or
// "fail" when the read failed (the target must then be unchanged).
std::string Read(TextSerializer& serializer, char operation)
{
    switch (operation)
    {
    case 'i':
    {
        // No case reads -999, so the check below can tell a target that was never written from one
        // that was.
        int value = -999;
        const bool ok = serializer.ReadInt(value);
        EXPECT_TRUE(ok || value == -999);
        return ok ? std::to_string(value) : "fail";
    }
    case 'f':
    {
        float value = -999.0f;
        const bool ok = serializer.ReadFloat(value);
        EXPECT_TRUE(ok || value == -999.0f);
        // The float is printed as text so the case tables can give expected floats as strings such
        // as "0.5".
        return ok ? testing::PrintToString(value) : "fail";
    }
    case 'c':
    {
        char value = '?';
        const bool ok = serializer.ReadChar(value);
        EXPECT_TRUE(ok || value == '?');
        return ok ? std::string(1, value) : "fail";
    }
    case 'l':
    {
        std::string value = "unchanged";
        const bool ok = serializer.ReadLine(value);
        EXPECT_TRUE(ok || value == "unchanged");
        return ok ? "[" + value + "]" : "fail";
    }
    default:
    {
        std::string value = "unchanged";
        const bool ok = serializer.ReadWord(value);
        EXPECT_TRUE(ok || value == "unchanged");
        return ok ? value : "fail";
    }
    }
}
} // namespace

TEST(TextSerializer, ReadsFollowTheStreamAndFailuresStick)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* operations;
        std::vector<std::string> results;
    };
    // Failing cases keep reading afterwards to show that a failure sticks: once "abc" fails as an
    // integer, the 5 and the word after it fail too, and so does everything after an integer too
    // big for int. In the line case the integer leaves the rest of its line unread, so the first
    // ReadLine gives an empty line.
    const Case cases[] = {
        {"header of an archetype",
         "GameObject Crate\ncrate.png 1 0.5\n",
         "wwwif",
         {"GameObject", "Crate", "crate.png", "1", "0.5"}},
        {"end of file after the last item", "7 2.5", "ifw", {"7", "2.5", "fail"}},
        {"failed number sticks", "abc 5 word", "iiw", {"fail", "fail", "fail"}},
        {"integer stops at the point", "3.75 x", "ifw", {"3", "0.75", "x"}},
        {"float forms", "1e3 -2 +4 .5", "ffff", {"1000", "-2", "4", "0.5"}},
        {"lines drop the carriage return",
         "  7\r\nnext line\r\nlast",
         "illl",
         {"7", "[]", "[next line]", "[last]"}},
        {"char reads whitespace", "a b", "ccc", {"a", " ", "b"}},
        {"char at end of file", "x", "cc", {"x", "fail"}},
        {"empty file", "", "wilc", {"fail", "fail", "fail", "fail"}},
        {"only whitespace", " \n\t \n", "w", {"fail"}},
        {"integer too large", "99999999999 1", "ii", {"fail", "fail"}},
    };
    TestSupport::TempResources resources;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        resources.Write("Data/case.txt", c.text);
        // Each case gets a new serializer, so a failure from one case cannot carry into the next.
        TextSerializer serializer;
        ASSERT_TRUE(serializer.Open("../Resources/Data/case.txt"));
        std::vector<std::string> results;
        for (const char* op = c.operations; *op != '\0'; ++op)
        {
            results.push_back(Read(serializer, *op));
        }
        EXPECT_EQ(results, c.results);
    }
}

TEST(TextSerializer, MissingFileFailsEveryRead)
{
    TestSupport::TempResources resources;
    // The constructor opens the path at once. The extension still comes from the path even though
    // the file is absent.
    TextSerializer serializer("../Resources/Data/absent.txt");
    EXPECT_FALSE(serializer.IsOpen());
    EXPECT_FALSE(serializer.IsGood());
    for (char op : std::string("wifcl"))
    {
        EXPECT_EQ(Read(serializer, op), "fail");
    }
    EXPECT_EQ(serializer.GetExtension(), ".txt");
}

TEST(TextSerializer, GoodUntilAReadHitsTheEnd)
{
    TestSupport::TempResources resources;
    resources.Write("Data/case.txt", "one two\n");
    TextSerializer serializer("../Resources/Data/case.txt");
    std::string word;
    EXPECT_TRUE(serializer.IsGood());
    serializer.ReadWord(word);
    serializer.ReadWord(word);
    EXPECT_TRUE(serializer.IsGood()); // the line end is still unread
    // The third word finds only the line end, so the read fails and the stream stops being good.
    // The target keeps "two" from the last read that worked.
    EXPECT_FALSE(serializer.ReadWord(word));
    EXPECT_FALSE(serializer.IsGood());
    EXPECT_EQ(word, "two");
}
