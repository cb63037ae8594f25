/*
 * Tests the byte-level upper-case and letter functions of base/text on code page 437 bytes. upper
 * applies upperCase to every byte of a string, so whole typed names can be compared with their
 * stored form row by row. Two sweeps over all 256 byte values pin how many bytes upperCase changes
 * and exactly which bytes isLetter accepts.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace ct {
namespace {

// Each char goes through uint8_t, so bytes above 0x7F reach upperCase as 128 to 255 rather than as
// negative values.
std::string upper(const std::string& text) {
    std::string out;
    for (char c : text) out += static_cast<char>(upperCase(static_cast<uint8_t>(c)));
    return out;
}

struct UpperCase {
    const char* what;
    const char* typed;   // code page 437 bytes
    const char* stored;
};

// Each row's first field names its case, which is printed when a comparison fails. Some literals
// are split in two because a hex escape would otherwise swallow a following "a" or "A" as one more
// hex digit.
const UpperCase upperCases[] = {
    {"ASCII", "o'brien, j.", "O'BRIEN, J."},
    {"mueller", "m\x81ller", "M\x9ALLER"},
    {"jose pena", "jos\x82 pe\xA4" "a", "JOS\x90 PE\xA5" "A"},
    {"c a a ae o", "\x87 \x84 \x86 \x91 \x94", "\x80 \x8E \x8F \x92 \x99"},
    {"capitals stay", "\x80\x9A\x90\x8E\x8F\x92\x99\xA5", "\x80\x9A\x90\x8E\x8F\x92\x99\xA5"},
    // No capital in the set: the small letter stays.
    {"grave accents", "\x85\x8A\x8D\x95\x97", "\x85\x8A\x8D\x95\x97"},
    {"acute accents", "\xA0\xA1\xA2\xA3", "\xA0\xA1\xA2\xA3"},
    {"circumflexes", "\x83\x88\x8C\x93\x96", "\x83\x88\x8C\x93\x96"},
    {"e i y diaeresis, sharp s", "\x89\x8B\x98\xE1", "\x89\x8B\x98\xE1"},
    {"zoe", "zo\x89", "ZO\x89"},
    {"signs and box drawing", "\x9B\xA8\xC9\xE0\xFF{", "\x9B\xA8\xC9\xE0\xFF{"},
};

TEST(UpperCase, CapitalsOfTheCharacterSet) {
    for (const auto& c : upperCases) EXPECT_EQ(upper(c.typed), c.stored) << c.what;
}

// Counting instead of listing means that any mapping added to or lost from upperCase changes the
// total and fails the test.
TEST(UpperCase, EveryOtherByteIsLeftAlone) {
    int changed = 0;
    for (int b = 0; b < 256; ++b)
        if (upperCase(static_cast<uint8_t>(b)) != b) ++changed;
    EXPECT_EQ(changed, 26 + 8);
}

// The expected string is built in ascending byte order, the order in which the loop collects
// letters, so the comparison also proves that no other byte counts as a letter.
TEST(IsLetter, LettersOfTheCharacterSet) {
    std::string letters;
    for (int b = 0; b < 256; ++b)
        if (isLetter(static_cast<uint8_t>(b))) letters += static_cast<char>(b);
    std::string expected = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (int b = 0x80; b <= 0x9A; ++b) expected += static_cast<char>(b);  // Ç .. Ü
    for (int b = 0xA0; b <= 0xA5; ++b) expected += static_cast<char>(b);  // á .. Ñ
    expected += '\xE1';                                                    // ß
    EXPECT_EQ(letters, expected);
}

}  // namespace
}  // namespace ct
