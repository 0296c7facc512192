// The shipped dialogue tells the player the keys the game reads: level 2 opens with the block asleep and
// only Return (or the keypad's Enter) wakes it.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{
// The lines of the record with this id ("id count comment", then count lines).
std::string LinesOf(const std::string& id)
{
    const char* source = std::getenv("TIDEWELL_SOURCE_DIR");
    std::ifstream file(std::string(source != nullptr ? source : ".") +
                       "/Resources/Data/Game/DialogueData.txt");
    std::string line, text;
    while (std::getline(file, line))
    {
        if (line.rfind(id + " ", 0) != 0)
        {
            continue;
        }
        const int count = std::atoi(line.c_str() + id.size() + 1);
        for (int i = 0; i < count && std::getline(file, line); ++i)
        {
            text += line + "\n";
        }
        break;
    }
    return text;
}
} // namespace

TEST(ShippedWakeLine, NamesTheKeyThatWakes)
{
    const std::string wake = LinesOf("20");
    ASSERT_FALSE(wake.empty());
    EXPECT_NE(wake.find("RETURN"), std::string::npos) << wake;
    EXPECT_EQ(wake.find("ANY KEY"), std::string::npos) << wake;
}
