/*
 * Tests CsvExtent::Measure, which reads a file and fills in its line count, the first line's and
 * the widest line's field counts, its text bytes, and whether it stayed within the Limits.
 * Measuring stops at the first limit passed, so the counts stay where they were at that point.
 * Line ends may be "\n", "\r\n" or a lone "\r". Blank lines at the end are not counted.
 */
#include "engine/core/CsvExtent.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;

namespace
{
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
    {
        text += piece;
    }
    return text;
}

struct ExtentCase
{
    const char* what;
    std::string text;
    int lines, firstFields, widestFields;
    bool within;
    std::size_t textBytes;
};
} // namespace

TEST(CsvExtentTest, CountsLinesAndFieldsAndStopsAtTheFirstLimitPassed)
{
    // From the cases, these are at most 500 lines, at most 501 fields, and 64 KB of text: 500
    // lines pass, 501 fields pass, 501 lines do not.
    const CsvExtent::Limits limits{500, 501, 64 * 1024};
    // Worked cases: 400 lines of 201 bytes is 80400 bytes, and 65536 / 201 gives 326 whole lines
    // before the byte limit. A million commas pass the field limit on their first line, so no line
    // is counted. A 601-field second line stops it before it is counted, leaving 1.
    const ExtentCase cases[] = {
        {"editor file", "0,p,3_1_2,\n0,0,0,\n", 2, 4, 4, true, 17},
        {"blank lines inside count, at the end not", "a\n\n\nb,c\r\n\r\n\n", 4, 1, 2, true, 8},
        {"blank first lines count", "\n\na", 3, 1, 1, true, 3},
        {"lines of blanks and tabs at the end do not count", "a,b\n \t\n  \r\n\t", 1, 2, 2, true, 3},
        {"a line of blanks inside counts", "a\n  \nb\n", 3, 1, 1, true, 6},
        {"carriage returns alone end lines", "a,b\rc\r\r\r", 2, 2, 2, true, 6},
        {"a blank line between carriage returns counts", "a\r\rb,c,d\r\n", 3, 1, 3, true, 9},
        {"empty", "", 0, 0, 0, true, 0},
        {"only line feeds", std::string(5000, '\n'), 0, 0, 0, true, 0},
        {"500 lines", Repeat("0,\n", 500), 500, 2, 2, true, 1499},
        {"501 lines", Repeat("0,\n", 600), 501, 2, 2, false, 1502},
        {"501 fields", Repeat("0,", 500) + "0\n", 1, 501, 501, true, 1001},
        {"a million commas", std::string(1000000, ','), 0, 0, 0, false, 0},
        {"a wide second line", "0,\n" + std::string(600, ',') + "\n", 1, 2, 2, false, 2},
        {"501 lines of carriage returns alone", Repeat("0,\r", 600), 501, 2, 2, false, 1503},
        {"past the byte limit", Repeat(std::string(200, '0') + "\n", 400), 326, 1, 1, false, 0},
    };
    for (const ExtentCase& c : cases)
    {
        TestSupport::TempResources resources;
        resources.Write("layer.csv", c.text);
        CsvExtent extent;
        ASSERT_TRUE(CsvExtent::Measure((resources.Resources() / "layer.csv").string(), limits, extent))
            << c.what;
        EXPECT_EQ(extent.withinLimits, c.within) << c.what;
        EXPECT_EQ(extent.lines, c.lines) << c.what;
        EXPECT_EQ(extent.firstFields, c.firstFields) << c.what;
        EXPECT_EQ(extent.widestFields, c.widestFields) << c.what;
        // textBytes is checked only within limits; e.g. 500 lines of "0,\n" are 1500 bytes and
        // give 1499, the last line feed not counted.
        if (c.within)
        {
            EXPECT_EQ(extent.textBytes, c.textBytes) << c.what;
        }
    }
}

TEST(CsvExtentTest, MissingFileIsNotMeasured)
{
    TestSupport::TempResources resources;
    CsvExtent extent;
    EXPECT_FALSE(CsvExtent::Measure((resources.Resources() / "nope.csv").string(), {500, 501, 1024}, extent));
}
