#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace KestrelEngine
{
// The code a byte that starts no UTF-8 letter decodes to: past every letter, so no font has it.
constexpr char32_t kStrayByte = 0x110000;
// The most bytes one UTF-8 letter takes.
constexpr std::size_t kMaxUtf8Bytes = 4;

// One character of a UTF-8 text: a whole letter, or a single byte that begins none (a stray byte:
// a lone continuation, a letter cut short, an overlong or surrogate form, or past U+10FFFF).
struct Utf8Character
{
    char32_t code = kStrayByte;
    std::string_view bytes;
};

// The character that starts at byte at of text; at must be inside text.
Utf8Character Utf8At(std::string_view text, std::size_t at);
// The characters of text, a stray byte counting as one.
std::size_t Utf8Count(std::string_view text);
// The bytes the first count characters of text take: a cut there never splits a letter.
std::size_t Utf8Prefix(std::string_view text, std::size_t count);
// The UTF-8 bytes of a letter (code below kStrayByte, not a surrogate).
std::string Utf8Of(char32_t code);
// A character as a log line names it: the letter itself, "\xC3" for a stray byte, "U+0009" for a
// control character.
std::string EchoCharacter(const Utf8Character& character);
} // namespace KestrelEngine
