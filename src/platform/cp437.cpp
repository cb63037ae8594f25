/*
 * Builds two 256-entry tables that give every code page 437 byte a glyph: a Unicode code point for
 * UTF-8 terminals and a 7-bit look-alike for others. encodeUtf8 and decodeUtf8 convert between
 * code points and UTF-8 bytes. On output, toUtf8 chains a table lookup with encodeUtf8. On input,
 * fromUtf8 and shownFromUtf8 chain decodeUtf8 with byteOf, a reverse search over the upper half of
 * the Unicode table.
 */
#include "platform/cp437.h"

namespace ct::cp437 {

namespace {

// Starts from the identity so that 32 to 126 keep their ASCII code points; low then replaces 0 to
// 31, 127 gets its own glyph, and high fills 128 to 255.
constexpr std::array<char32_t, 256> buildUnicode() {
    // 0 is a blank cell on the PC, so it shows as a space.
    constexpr char32_t low[32] = {
        0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
    };
    constexpr char32_t high[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
        0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
    };
    std::array<char32_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<char32_t>(i);
    for (int i = 0; i < 32; ++i) table[i] = low[i];
    table[127] = 0x2302;
    for (int i = 0; i < 128; ++i) table[128 + i] = high[i];
    return table;
}

// Same layout as buildUnicode: identity first, then the 32 control-range glyphs, 127 and the upper
// 128 bytes, each as one printable ASCII character.
constexpr std::array<char, 256> buildAscii() {
    constexpr char low[] = " oo*****#o#oodd*><|!PS-|^v><L-^v";
    constexpr char high[] =
        "CueaaaaceeeiiiAA"   // 128
        "EaAooouuyOUcLYPf"   // 144
        "aiounNao?--%%!<>"   // 160
        "###|++++++|+++++"   // 176
        "++++-++++++++=++"   // 192
        "+++++++++++#####"   // 208
        "aBGpSsutFTOd8fen"   // 224
        "=+><()/~o..vn2# ";  // 240
    // Each literal's sizeof counts its terminating NUL, so this proves low holds exactly 32
    // characters and high exactly 128, the counts the copy loops read.
    static_assert(sizeof(low) == 33 && sizeof(high) == 129);
    std::array<char, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<char>(i);
    for (int i = 0; i < 32; ++i) table[i] = low[i];
    table[127] = '^';
    for (int i = 0; i < 128; ++i) table[128 + i] = high[i];
    return table;
}

}  // namespace

const std::array<char32_t, 256> unicode = buildUnicode();
const std::array<char, 256> ascii = buildAscii();

// Picks the length from the code point's range, puts the top bits in the lead byte and six bits in
// each continuation byte; for U+00E9, 0xE9 >> 6 is 3 giving 0xC3, and 0xE9 & 0x3F is 0x29 giving
// 0xA9.
std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string toUtf8(uint8_t byte) { return encodeUtf8(unicode[byte]); }

// The next code point of the text, advancing at; nullopt on a bad sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& at) {
    // The caller must keep at below text.size(); the lead byte is consumed before any check, so at
    // always moves by at least one, which the loops over whole strings rely on to end.
    auto lead = static_cast<uint8_t>(text[at++]);
    if (lead < 0x80) return lead;
    // Leads 110xxxxx, 1110xxxx and 11110xxx expect one, two and three continuation bytes; a stray
    // continuation byte 10xxxxxx gets -1.
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || lead > 0xF4) return std::nullopt;
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t c = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= text.size()) return std::nullopt;
        auto next = static_cast<uint8_t>(text[at++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms: C0 80 decodes to 0, below the two-byte minimum 0x80, so it fails, as
    // does anything past U+10FFFF.
    if (c < shortest[more] || c > 0x10FFFF) return std::nullopt;
    return c;
}

// Only 128 to 255 are searched, so the glyphs of the control range never map back to a byte; each
// call is a linear scan of up to 128 entries.
std::optional<uint8_t> byteOf(char32_t c) {
    if (c < 0x80) return static_cast<uint8_t>(c);
    for (int byte = 128; byte < 256; ++byte)
        if (unicode[static_cast<size_t>(byte)] == c) return static_cast<uint8_t>(byte);
    return std::nullopt;
}

std::optional<std::string> fromUtf8(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        auto c = decodeUtf8(text, at);
        // One bad sequence or unmappable character discards the whole conversion rather than
        // yielding partial text.
        if (!c) return std::nullopt;
        auto byte = byteOf(*c);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string shownFromUtf8(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        auto c = decodeUtf8(text, at);
        auto byte = c ? byteOf(*c) : std::nullopt;
        // Control bytes reached through plain ASCII input, such as a tab or DEL, become '?' as
        // well, so only bytes outside the control range pass through.
        bool control = byte && (*byte < 0x20 || *byte == 0x7F);
        out += byte && !control ? static_cast<char>(*byte) : '?';
    }
    return out;
}

}  // namespace ct::cp437
