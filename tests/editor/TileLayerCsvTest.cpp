#include "editor/TileLayerCsv.h"
#include "engine/core/CsvSplitterCases.h"
#include <gtest/gtest.h>

// The same texts as the splitter's and the game reader's tests.
TEST(TileLayerCsvTest, ParseFieldsKeepsTheEditorsFieldRules)
{
    for (const CsvCases::CsvCase& c : CsvCases::Cases())
    {
        EXPECT_EQ(TileLayerCsv::ParseFields(c.text), c.editorFields) << c.what;
    }
}

TEST(TileLayerCsvTest, SplitGivesNothingForAnEmptyText)
{
    EXPECT_TRUE(TileLayerCsv::Split("", '_').empty());
    EXPECT_EQ(TileLayerCsv::Split("3_1_", '_'), (CsvCases::Fields{"3", "1", ""}));
}
