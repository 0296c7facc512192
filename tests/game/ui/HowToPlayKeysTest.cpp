// The in-game help and README's "How to play" table name the same keys: the help picture is drawn from
// the table in HelpKeys.h, which this reads against the README.
#include "tools/gen_images/HelpKeys.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
// The first cells of the rows of the table under "## How to play", header and rule left out.
std::set<std::string> ReadmeKeys()
{
    const char* source = std::getenv("TIDEWELL_SOURCE_DIR");
    std::ifstream readme(std::string(source != nullptr ? source : ".") + "/README.md");
    std::set<std::string> keys;
    std::string line;
    bool inSection = false;
    while (std::getline(readme, line))
    {
        if (line.rfind("## ", 0) == 0)
        {
            inSection = line == "## How to play";
            continue;
        }
        if (!inSection || line.rfind("| ", 0) != 0)
        {
            continue;
        }
        const std::string key = line.substr(2, line.find(" |", 2) - 2);
        if (key != "key")
        {
            keys.insert(key);
        }
    }
    return keys;
}
} // namespace

TEST(HowToPlayKeys, TheHelpPictureAndTheReadmeNameTheSameKeys)
{
    const std::set<std::string> readme = ReadmeKeys();
    ASSERT_FALSE(readme.empty()) << "no key table under \"## How to play\" in README.md";
    std::set<std::string> help;
    for (const GenImages::HelpKey& key : GenImages::helpKeys)
    {
        help.insert(key.name);
    }
    EXPECT_EQ(help, readme);
}
