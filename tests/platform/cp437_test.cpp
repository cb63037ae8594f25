/*
 * Checks the code-page tables and conversions: the byte-to-Unicode glyph table, the seven-bit
 * look-alike table, encoding a byte or a code point as UTF-8, and turning UTF-8 back into
 * code-page bytes. The tests index both tables directly for all 256 bytes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace ct {
namespace {

TEST(Cp437, BytesShowAsTheirPcGlyphs) {
    const std::pair<int, char32_t> glyphs[] = {
        {0, U' '},   {1, U'☺'},   {3, U'♥'},   {16, U'►'},       {17, U'◄'},  {24, U'↑'},  {25, U'↓'},
        {31, U'▼'},  {'A', U'A'}, {127, U'⌂'}, {128, U'Ç'},      {176, U'░'}, {177, U'▒'}, {178, U'▓'},
        {179, U'│'}, {186, U'║'}, {187, U'╗'}, {188, U'╝'},      {196, U'─'}, {201, U'╔'}, {205, U'═'},
        {219, U'█'}, {225, U'ß'}, {254, U'■'}, {255, U'\u00A0'},
    };
    for (auto [byte, glyph] : glyphs) EXPECT_EQ(cp437::unicode[byte], glyph) << byte;
}

TEST(Cp437, EveryByteHasItsOwnPrintableGlyph) {
    std::set<char32_t> seen;
    // Byte 0 is left out because it shows as a space; the glyphs of bytes 1 to 255 must all
    // differ, so the set ends with 255 entries.
    for (int byte = 1; byte < 256; ++byte) {
        EXPECT_GE(cp437::unicode[byte], U' ') << byte;
        // Code points 0x7F to 0x9F are DEL and the C1 controls, and none of them may stand as a
        // glyph.
        EXPECT_TRUE(cp437::unicode[byte] < 0x7F || cp437::unicode[byte] >= 0xA0) << byte;
        seen.insert(cp437::unicode[byte]);
    }
    EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437, Utf8EncodingOfGlyphs) {
    EXPECT_EQ(cp437::toUtf8('A'), "A");
    EXPECT_EQ(cp437::toUtf8(130), "é");
    EXPECT_EQ(cp437::toUtf8(205), "═");
    EXPECT_EQ(cp437::toUtf8(178), "▓");
    EXPECT_EQ(cp437::encodeUtf8(U'\U0001F3D0'), "\xF0\x9F\x8F\x90");
}

TEST(Cp437, AsciiLookAlikesArePrintableSevenBit) {
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_GE(cp437::ascii[byte], 32) << byte;
        EXPECT_LE(cp437::ascii[byte], 126) << byte;
    }
    for (int byte = 32; byte < 127; ++byte) EXPECT_EQ(cp437::ascii[byte], byte);
    const std::pair<int, char> lookAlikes[] = {{16, '>'},  {17, '<'},  {24, '^'},  {25, 'v'},  {179, '|'},
                                               {186, '|'}, {196, '-'}, {205, '='}, {201, '+'}, {188, '+'},
                                               {176, '#'}, {219, '#'}, {130, 'e'}, {255, ' '}};
    for (auto [byte, c] : lookAlikes) EXPECT_EQ(cp437::ascii[byte], c) << byte;
}

TEST(Cp437, UpperHalfAndAsciiComeBackFromUtf8) {
    for (int byte = 32; byte < 256; ++byte) {
        // Byte 127 and the bytes below 32 are left out, so only printable ASCII and the upper half
        // must come back as the same single byte.
        if (byte == 127) continue;
        auto back = cp437::fromUtf8(cp437::toUtf8(static_cast<uint8_t>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, std::string(1, static_cast<char>(byte))) << byte;
    }
    // A character the code page has no byte for gives no value rather than a substitute.
    EXPECT_FALSE(cp437::fromUtf8("\xE2\x82\xAC").has_value());  // euro sign
    EXPECT_FALSE(cp437::fromUtf8("\xC0\x80").has_value());      // overlong
}

}  // namespace
}  // namespace ct
