/*
 * Checks Platform::UtcDateFromDays against a table of day counts and their expected calendar
 * dates, comparing year, month and day separately and tagging each failure with its day count so
 * the failing case is named.
 */
#include "platform/UtcDate.h"
#include <gtest/gtest.h>

namespace
{
struct DateCase
{
    long long days; // since 1970-01-01
    long long year;
    int month;
    int day;
};

// Counts checked against date(1); the turns of month, year and century where the conversion can slip.
const DateCase dateCases[] = {
    {0, 1970, 1, 1},       {-1, 1969, 12, 31},    {789, 1972, 2, 29},    {10956, 1999, 12, 31},
    {10957, 2000, 1, 1},   {11016, 2000, 2, 29},  {11017, 2000, 3, 1},   {11381, 2001, 2, 28},
    {11382, 2001, 3, 1},   {20818, 2026, 12, 31}, {20819, 2027, 1, 1},   {47540, 2100, 2, 28},
    {47541, 2100, 3, 1},   {49001, 2104, 2, 29},  {157113, 2400, 2, 29}, {157419, 2400, 12, 31},
    {-25509, 1900, 2, 28}, {-25508, 1900, 3, 1},  {-135140, 1600, 1, 1},
};

TEST(UtcDateTest, DayCountsGiveTheirCalendarDates)
{
    // Day 789 is 1972-02-29: 730 days reach 1972-01-01, 31 more reach February 1, and 28 more land
    // on the leap day.
    for (const DateCase& c : dateCases)
    {
        const Platform::UtcDate date = Platform::UtcDateFromDays(c.days);
        EXPECT_EQ(date.year, c.year) << "day " << c.days;
        EXPECT_EQ(date.month, c.month) << "day " << c.days;
        EXPECT_EQ(date.day, c.day) << "day " << c.days;
    }
}
} // namespace
