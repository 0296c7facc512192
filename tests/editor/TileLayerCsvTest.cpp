/*
 * Checks that splitting an empty text gives no parts, while a trailing separator gives an empty
 * last part.
 */
#include "editor/TileLayerCsv.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(TileLayerCsvTest, SplitGivesNothingForAnEmptyText)
{
    EXPECT_TRUE(TileLayerCsv::Split("", '_').empty());
    EXPECT_EQ(TileLayerCsv::Split("3_1_", '_'), (std::vector<std::string>{"3", "1", ""}));
}
