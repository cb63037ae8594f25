// Code page 437 as the terminal shows it: every byte has a glyph, the
// control range 0-31 and 127 included, as on the PC text screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ct::cp437 {

// Unicode code point of each byte.
extern const std::array<char32_t, 256> unicode;
// 7-bit look-alike of each byte, for terminals without a UTF-8 locale.
extern const std::array<char, 256> ascii;

// The byte's glyph as UTF-8.
std::string toUtf8(uint8_t byte);
std::string encodeUtf8(char32_t codePoint);

// The byte of a character the code page holds in its upper half, or the
// ASCII character itself; nullopt for any other (the glyphs of 1-31 and 127
// stand for control bytes and are not given).
std::optional<uint8_t> byteOf(char32_t codePoint);

// UTF-8 text as code page 437 bytes (ASCII as it is); nullopt when the text
// is not UTF-8 or holds a character the code page lacks.
std::optional<std::string> fromUtf8(std::string_view text);
// The code point that starts at `at`, which moves past it; nullopt when no
// well-formed sequence starts there (at is then past its first byte at least).
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& at);

// UTF-8 text to show on the screen: a character the code page lacks, a
// byte that is not UTF-8 and a control character each become '?'.
std::string shownFromUtf8(std::string_view text);

}  // namespace ct::cp437
