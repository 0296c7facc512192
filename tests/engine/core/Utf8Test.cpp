/*
 * Tests the UTF-8 helpers. Utf8At decodes the character at a byte offset into its code and bytes,
 * Utf8Count counts characters, Utf8Prefix measures a prefix in bytes, EchoCharacter writes a
 * character for a log line, and Utf8Of encodes a code. The cases expect any byte that does not
 * begin a complete, valid letter to decode as a one-byte stray character with code kStrayByte.
 * Because of this, a walk over these texts moves forward at least one byte per step.
 */
#include "engine/core/Utf8.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// The characters of a text as codes and byte counts, a stray byte counting as one.
struct Split
{
    std::vector<char32_t> codes;
    std::vector<std::size_t> sizes;
    bool operator==(const Split&) const = default;
};

Split SplitOf(const std::string& text)
{
    Split split;
    for (std::size_t at = 0; at < text.size();)
    {
        const Utf8Character character = Utf8At(text, at);
        split.codes.push_back(character.code);
        split.sizes.push_back(character.bytes.size());
        // The loop ends only because each character has at least one byte. The cases expect stray
        // characters to take exactly one byte.
        at += character.bytes.size();
    }
    return split;
}

constexpr char32_t kStray = kStrayByte;
} // namespace

TEST(Utf8, LettersAreWholeAndEveryBadByteIsOneStrayCharacter)
{
    // Literals such as "\xE2\x82" "A" are split because a hex escape would otherwise swallow a
    // following hex digit such as A. std::string("A\0B", 3) keeps the zero byte, which must decode
    // as code 0 and not end the text.
    const struct
    {
        const char* what;
        std::string text;
        Split split;
    } cases[] = {
        {"plain", "CAFE", {{'C', 'A', 'F', 'E'}, {1, 1, 1, 1}}},
        {"two bytes", "CAF\xC3\x89", {{'C', 'A', 'F', 0xC9}, {1, 1, 1, 2}}},
        {"three bytes", "\xE2\x82\xAC!", {{0x20AC, '!'}, {3, 1}}},
        {"four bytes", "\xF0\x9F\x98\x80", {{0x1F600}, {4}}},
        {"the last letter", "\xF4\x8F\xBF\xBF", {{0x10FFFF}, {4}}},
        {"a letter cut short at the end", "CAF\xC3", {{'C', 'A', 'F', kStray}, {1, 1, 1, 1}}},
        {"a letter cut short by another",
         "\xE2\x82"
         "A",
         {{kStray, kStray, 'A'}, {1, 1, 1}}},
        {"a lone continuation", "\x80\xBF", {{kStray, kStray}, {1, 1}}},
        {"an overlong '/'", "\xC0\xAF", {{kStray, kStray}, {1, 1}}},
        {"an overlong three-byte form", "\xE0\x80\xAF", {{kStray, kStray, kStray}, {1, 1, 1}}},
        {"a surrogate", "\xED\xA0\x80", {{kStray, kStray, kStray}, {1, 1, 1}}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {{kStray, kStray, kStray, kStray}, {1, 1, 1, 1}}},
        {"never a lead byte", "\xF5\xFF", {{kStray, kStray}, {1, 1}}},
        {"a zero byte", std::string("A\0B", 3), {{'A', 0, 'B'}, {1, 1, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Utf8Count must agree with the walk, stray characters included.
        EXPECT_EQ(SplitOf(c.text), c.split);
        EXPECT_EQ(Utf8Count(c.text), c.split.codes.size());
    }
}

TEST(Utf8, APrefixOfCharactersNeverEndsInsideALetter)
{
    // Utf8Prefix gives the byte length of the first count characters. Two of three two-byte
    // letters take 4 bytes, and A plus a four-byte letter take 5.
    const struct
    {
        std::string text;
        std::size_t count;
        std::size_t bytes;
    } cases[] = {
        {"CAFE", 2, 2},
        {"\xC3\x89\xC3\x89\xC3\x89", 2, 4},
        {"A\xF0\x9F\x98\x80"
         "B",
         2, 5},
        {"\xC3\x89", 5, 2}, // fewer characters than asked: all of it
        {"\xC3"
         "A",
         1, 1}, // a stray byte is one character
        {"\xE2\x82\xAC", 0, 0},
        {"", 3, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8Prefix(c.text, c.count), c.bytes);
    }
}

TEST(Utf8, LogLinesNameLettersAsTheyAreAndEscapeTheRest)
{
    const struct
    {
        std::string text;
        std::string echoed;
    } cases[] = {
        {"\xC3\x89", "\xC3\x89"}, {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xC3", "\\xC3"},        {"\xFF", "\\xFF"},
        {"\t", "U+0009"},         {"\x7F", "U+007F"},
        {"\xC2\x85", "U+0085"},
    };
    for (const auto& c : cases)
    {
        // Valid letters echo as their own bytes. Stray bytes echo as \x and two hex digits, and
        // control codes such as tab, DEL and U+0085 echo as U+ and four hex digits.
        EXPECT_EQ(EchoCharacter(Utf8At(c.text, 0)), c.echoed);
    }
    for (const char32_t code : {U'?', U'\u00C9', U'\u20AC', U'\U0001F600', U'\U0010FFFF'})
    {
        // Encoding and then decoding must give back the same code and use every byte that Utf8Of
        // wrote.
        const std::string bytes = Utf8Of(code);
        EXPECT_EQ(Utf8At(bytes, 0).code, code);
        EXPECT_EQ(Utf8At(bytes, 0).bytes.size(), bytes.size());
    }
}
