/*
 * Decodes UTF-8 one character at a time, treating any ill-formed byte as a one-byte stray
 * character so that every scan advances. Counting, prefix cuts, encoding and log echoes are all
 * built on that decoder.
 */
#include "engine/core/Utf8.h"
#include <cstdio>

namespace KestrelEngine
{
namespace
{
// The byte at of text, or 0 (never a continuation) past its end.
unsigned Byte(std::string_view text, std::size_t at)
{
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
}

bool InRange(unsigned byte, unsigned low, unsigned high)
{
    return byte >= low && byte <= high;
}

// The well-formed sequences: the lead byte gives the length and the range of the second byte (which
// shuts out overlong forms, surrogates and codes past U+10FFFF); later bytes are any continuation.
struct Lead
{
    std::size_t size;
    unsigned secondLow;
    unsigned secondHigh;
    unsigned valueBits;
};

Lead LeadOf(unsigned byte)
{
    if (byte < 0x80)
    {
        return {1, 0, 0, byte};
    }
    if (InRange(byte, 0xC2, 0xDF))
    {
        return {2, 0x80, 0xBF, byte & 0x1Fu};
    }
    if (InRange(byte, 0xE0, 0xEF))
    {
        // For 0xE0 the second byte must be at least 0xA0, and for 0xED at most 0x9F. The 0xF0 and
        // 0xF4 cases below bound the four-byte forms the same way.
        return {3, byte == 0xE0 ? 0xA0u : 0x80u, byte == 0xED ? 0x9Fu : 0xBFu, byte & 0x0Fu};
    }
    if (InRange(byte, 0xF0, 0xF4))
    {
        return {4, byte == 0xF0 ? 0x90u : 0x80u, byte == 0xF4 ? 0x8Fu : 0xBFu, byte & 0x07u};
    }
    // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF land here: continuations, and leads that could only
    // begin overlong or too-large forms.
    return {0, 0, 0, 0};
}
} // namespace

Utf8Character Utf8At(std::string_view text, std::size_t at)
{
    const Lead lead = LeadOf(Byte(text, at));
    // A stray takes exactly one byte, so callers step past it and try the next byte as a fresh
    // start.
    const Utf8Character stray{kStrayByte, text.substr(at, 1)};
    if (lead.size == 0 || (lead.size > 1 && !InRange(Byte(text, at + 1), lead.secondLow, lead.secondHigh)))
    {
        return stray;
    }
    char32_t code = lead.valueBits;
    for (std::size_t i = 1; i < lead.size; ++i)
    {
        const unsigned byte = Byte(text, at + i);
        if (!InRange(byte, 0x80, 0xBF))
        {
            return stray;
        }
        // Example: C3 A9 gives valueBits 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        code = (code << 6) | (byte & 0x3Fu);
    }
    return {code, text.substr(at, lead.size)};
}

std::size_t Utf8Count(std::string_view text)
{
    std::size_t count = 0;
    // Every character takes at least one byte, so the loop always ends.
    for (std::size_t at = 0; at < text.size(); at += Utf8At(text, at).bytes.size())
    {
        ++count;
    }
    return count;
}

std::size_t Utf8Prefix(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < count && at < text.size(); ++i)
    {
        at += Utf8At(text, at).bytes.size();
    }
    return at;
}

std::string Utf8Of(char32_t code)
{
    if (code < 0x80)
    {
        return std::string(1, static_cast<char>(code));
    }
    // Example: 0xE9 is below 0x800, so it takes two bytes. Its low six bits give 0xA9, and the
    // remaining 0x03 joins lead bits 0xC0 to make 0xC3.
    const std::size_t size = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    std::string bytes(size, '\0');
    for (std::size_t i = size - 1; i > 0; --i)
    {
        bytes[i] = static_cast<char>(0x80u | (code & 0x3Fu));
        code >>= 6;
    }
    constexpr unsigned kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
    bytes[0] = static_cast<char>(kLeadBits[size] | code);
    return bytes;
}

std::string EchoCharacter(const Utf8Character& character)
{
    char escaped[16];
    if (character.code == kStrayByte)
    {
        std::snprintf(escaped, sizeof escaped, "\\x%02X", Byte(character.bytes, 0));
        return escaped;
    }
    // C0 controls, DEL and the C1 range are named by number rather than written raw.
    if (character.code < 0x20 || InRange(character.code, 0x7F, 0x9F))
    {
        std::snprintf(escaped, sizeof escaped, "U+%04X", static_cast<unsigned>(character.code));
        return escaped;
    }
    return std::string(character.bytes);
}
} // namespace KestrelEngine
