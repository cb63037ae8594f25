// Fitting texts to the fixed widths of screens, printouts and files, and the
// letters of the character set (code page 437).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ct {

std::string trimTrailingBlanks(std::string_view text);
// Blanks in front of / behind the text up to the width; a longer text stays whole.
std::string rightAligned(std::string_view text, size_t width);
std::string leftAligned(std::string_view text, size_t width);
// The same, appended to `out` in place.
void appendLeftAligned(std::string& out, std::string_view text, size_t width);
void appendRightAligned(std::string& out, std::string_view text, size_t width);

// The number written in a fixed field of a record's text (1-based position):
// a sign, then digits, blanks before it; "FE" is 254; one character is 1-9.
int parseNumberField(const std::string& text, int position, int length);

// Capitals as names and team names are stored: a-z and the accented small
// letters whose capital the set holds (ç ü é ä å æ ö ñ); any other byte,
// an accented letter without a capital in the set among them, as it is.
uint8_t upperCase(uint8_t character);
// A-Z, a-z and the set's accented letters and sharp s.
bool isLetter(uint8_t character);

// A byte written as \x1B, for a message that must stay on its line.
std::string escapedByte(uint8_t byte);
// Text from a file or an argument as a terminal may show it: control
// characters and bytes that are not UTF-8 written as \x1B.
std::string shownText(std::string_view text);

}  // namespace ct
