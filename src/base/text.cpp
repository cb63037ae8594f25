/*
 * Pads, trims and parses fixed-width text fields, folds code page 437 letters to capitals, and
 * makes text from files or arguments printable by escaping bytes a terminal should not get raw.
 * The functions stand alone. Only shownText leans on another part: cp437::decodeUtf8 reads one
 * code point at a time and moves the position it is given.
 */
#include "base/text.h"

#include "platform/cp437.h"

#include <array>
#include <cstdio>
#include <utility>

namespace ct {

std::string trimTrailingBlanks(std::string_view text) {
    // An empty or all-blank text gives npos, and so an empty string; "AB  " keeps "AB".
    size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string rightAligned(std::string_view text, size_t width) {
    // With width 5, "42" gets three blanks in front of it; a text of width or more comes back
    // whole, never cut.
    return text.size() >= width ? std::string(text) : std::string(width - text.size(), ' ').append(text);
}

std::string leftAligned(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

void appendLeftAligned(std::string& out, std::string_view text, size_t width) {
    out.append(text);
    if (text.size() < width) out.append(width - text.size(), ' ');
}

void appendRightAligned(std::string& out, std::string_view text, size_t width) {
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(text);
}

int parseNumberField(const std::string& text, int position, int length) {
    // Bad positions and lengths read as 0 rather than failing. A field that runs past the end is
    // cut short by substr, so position 9 with length 4 on a 10-character text reads only the last
    // two characters.
    if (position < 1 || length < 1 || static_cast<size_t>(position) > text.size()) return 0;
    if (length == 1) {
        char c = text[static_cast<size_t>(position - 1)];
        // A one-character field counts only 1-9; a '0', a blank or any other byte reads as 0.
        return c >= '1' && c <= '9' ? c - '0' : 0;
    }
    std::string part = text.substr(static_cast<size_t>(position - 1), static_cast<size_t>(length));
    if (part == "FE") return 254;
    size_t i = part.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    // Only one sign is taken, and the digits must follow it at once. A blank between the sign and
    // the digits ends the number at 0.
    if (part[i] == '-' || part[i] == '+') negative = part[i++] == '-';
    long value = 0;
    // Reading stops at the first non-digit, so "  12x" gives 12. Once the value reaches 100000000,
    // further digits are skipped, which keeps it within int.
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i)
        if (value < 100000000) value = value * 10 + (part[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

namespace {

// Small letter, capital: the only accented pairs code page 437 holds whole.
constexpr std::array<std::pair<uint8_t, uint8_t>, 8> accentedCapitals = {{
    {0x87, 0x80},  // ç Ç
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
}};

constexpr uint8_t sharpS = 0xE1;

}  // namespace

uint8_t upperCase(uint8_t character) {
    if (character >= 'a' && character <= 'z') return static_cast<uint8_t>(character - 'a' + 'A');
    // Only the small letters in the table are mapped; capitals and any other byte fall through
    // unchanged.
    for (auto [small, capital] : accentedCapitals)
        if (character == small) return capital;
    return character;
}

// 0x80-0x9A run from Ç to Ü without a gap; 0xA0-0xA5 are á í ó ú ñ Ñ.
bool isLetter(uint8_t character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= 0x80 && character <= 0x9A) || (character >= 0xA0 && character <= 0xA5) || character == sharpS;
}

namespace {

bool isShownCodePoint(char32_t c) {
    // Code points below 0x20 and from 0x7F up to 0xA0 are the control characters, and they get
    // escaped.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    // Marks that turn the direction of the text around the terminal's cursor.
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return false;
    return c != 0x2028 && c != 0x2029;
}

}  // namespace

std::string escapedByte(uint8_t byte) {
    char code[8];
    // The result is always four characters, so byte 27 gives \x1B; the eight-byte buffer holds
    // them and the terminator.
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    return code;
}

std::string shownText(std::string_view text) {
    std::string out;
    // When a whole UTF-8 sequence decodes to a shown code point, its original bytes are copied.
    // Otherwise only its first byte is escaped, and decoding tries again at the next byte.
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        auto c = cp437::decodeUtf8(text, at);
        if (c && isShownCodePoint(*c)) {
            out.append(text.substr(start, at - start));
            continue;
        }
        // The position is reset from start, whatever decodeUtf8 left in it, so each pass moves on
        // by at least one byte.
        at = start + 1;
        out += escapedByte(static_cast<uint8_t>(text[start]));
    }
    return out;
}

}  // namespace ct
