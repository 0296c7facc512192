/*
 * Builds text in a fixed 512-byte array without allocating: every append stops at 511 bytes and
 * silently drops the rest, so these methods never write the last byte of data.
 */
#pragma once
#include <cstddef>
#include <cstdint>

namespace Platform
{
// A small append-only text buffer; nothing in it allocates or locks.
struct SignalSafeText
{
    char data[512];
    size_t length = 0;

    void Add(const char* text)
    {
        while (*text != '\0' && length + 1 < sizeof(data))
        {
            data[length++] = *text++;
        }
    }

    // Decimal, zero-padded to width digits.
    void AddNumber(long long value, int width = 1)
    {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        // Negating through unsigned arithmetic keeps the lowest long long from overflowing.
        unsigned long long magnitude =
            negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do
        {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0 && count < 24);
        if (negative)
        {
            Add("-");
        }
        // Padding counts digits only and follows the sign: -5 at width 3 gives -005.
        for (int pad = count; pad < width; ++pad)
        {
            Add("0");
        }
        while (count > 0 && length + 1 < sizeof(data))
        {
            data[length++] = digits[--count];
        }
    }

    void AddHex(std::uintptr_t value)
    {
        // No padding: 255 gives 0xff, 0 gives 0x0.
        char digits[2 * sizeof(value)];
        int count = 0;
        do
        {
            digits[count++] = "0123456789abcdef"[value % 16];
            value /= 16;
        } while (value != 0);
        Add("0x");
        while (count > 0 && length + 1 < sizeof(data))
        {
            data[length++] = digits[--count];
        }
    }
};
} // namespace Platform
