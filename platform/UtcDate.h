#pragma once

namespace Platform
{
struct UtcDate
{
    long long year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
};

// The proleptic Gregorian date of a count of days since 1970-01-01 (negative before it). Pure arithmetic,
// so the crash handler can use it where gmtime is not allowed.
UtcDate UtcDateFromDays(long long days);
} // namespace Platform
