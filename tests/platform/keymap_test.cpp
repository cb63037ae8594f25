// Checks how terminal input becomes PC keyboard codes. mapCursesKey turns a curses character or
// key code into a character byte and a scan code, or drops it. commonKeySequences gives escape
// sequences bound to curses key codes, which then go through the same mapping, and sequenceGoesOn
// decides whether an escape sequence read so far needs another byte. In these tables a key with a
// character byte has scan code 0, and a special key has character 0 and a scan code.
// NCURSES_WIDECHAR is defined before any include so that curses.h declares its wide-character
// interface.
#define NCURSES_WIDECHAR 1
#include "platform/keymap.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace ct {
namespace {

// One expected result: a name for failure messages, whether code is a curses key code or a
// character, and the character byte and scan code it must yield.
struct Mapping {
    const char* name;
    bool isKeyCode;
    int code;
    uint8_t character;
    uint8_t scanCode;
};

// Several inputs share one result: line feed and KEY_ENTER become carriage return 13, DEL and
// KEY_BACKSPACE become Ctrl-H 8, and the keypad corners give the scan codes of Home and PgDn.
// Characters beyond ASCII are given by their Unicode value.
const Mapping mappings[] = {
    {"a", false, 'a', 'a', 0},
    {"Z", false, 'Z', 'Z', 0},
    {"space", false, ' ', ' ', 0},
    {"tilde", false, '~', '~', 0},
    {"carriage return", false, 13, 13, 0},
    {"line feed", false, 10, 13, 0},
    {"KEY_ENTER", true, KEY_ENTER, 13, 0},
    {"Ctrl-H", false, 8, 8, 0},
    {"DEL", false, 127, 8, 0},
    {"KEY_BACKSPACE", true, KEY_BACKSPACE, 8, 0},
    {"Esc", false, 27, 27, 0},
    {"Ctrl-A", false, 1, 1, 0},
    {"Tab", false, 9, 9, 0},
    {"Ctrl-X", false, 24, 24, 0},
    {"Ctrl-Z", false, 26, 26, 0},
    {"F1", true, KEY_F(1), 0, 59},
    {"F5", true, KEY_F(5), 0, 63},
    {"F10", true, KEY_F(10), 0, 68},
    {"Home", true, KEY_HOME, 0, 71},
    {"Up", true, KEY_UP, 0, 72},
    {"PgUp", true, KEY_PPAGE, 0, 73},
    {"Left", true, KEY_LEFT, 0, 75},
    {"Right", true, KEY_RIGHT, 0, 77},
    {"End", true, KEY_END, 0, 79},
    {"Down", true, KEY_DOWN, 0, 80},
    {"PgDn", true, KEY_NPAGE, 0, 81},
    {"Ins", true, KEY_IC, 0, 82},
    {"Del", true, KEY_DC, 0, 83},
    {"keypad Home", true, KEY_A1, 0, 71},
    {"keypad PgDn", true, KEY_C3, 0, 81},
    // Text beyond ASCII as the code page's byte.
    {"\u00fc", false, 0xFC, 0x81, 0},
    {"\u00dc", false, 0xDC, 0x9A, 0},
    {"\u00e9", false, 0xE9, 0x82, 0},
    {"\u00f1", false, 0xF1, 0xA4, 0},
    {"\u00c7", false, 0xC7, 0x80, 0},
    {"\u00eb", false, 0xEB, 0x89, 0},
    {"\u00df", false, 0xDF, 0xE1, 0},
    {"\u00bd", false, 0xBD, 0xAB, 0},
    {"\u2592", false, 0x2592, 0xB1, 0},
};

TEST(Keymap, TerminalKeysBecomePcCodes) {
    for (const auto& m : mappings) {
        auto key = mapCursesKey(m.isKeyCode, m.code);
        // ASSERT stops the loop at a dropped key, because key-> would otherwise read an empty
        // optional.
        ASSERT_TRUE(key.has_value()) << m.name;
        EXPECT_EQ(key->character, m.character) << m.name;
        EXPECT_EQ(key->scanCode, m.scanCode) << m.name;
    }
}

// Every code from space to tilde must pass through unchanged with scan code 0, not only the few in
// the table.
TEST(Keymap, EveryPrintableCharacterIsItself) {
    for (int c = 32; c <= 126; ++c) {
        auto key = mapCursesKey(false, c);
        ASSERT_TRUE(key.has_value()) << c;
        EXPECT_EQ(key->character, c);
        EXPECT_EQ(key->scanCode, 0);
    }
}

TEST(Keymap, InputThePcKeyboardCannotMakeIsDropped) {
    // Besides the control codes listed, curses events such as mouse and resize, F11, F12, back-tab
    // and the keypad centre have no PC code here; an empty optional tells the caller to ignore the
    // input.
    const std::pair<bool, int> dropped[] = {
        {false, 0},         {false, 28},       {false, 31},       {true, KEY_MOUSE}, {true, KEY_RESIZE},
        {true, KEY_F(11)},  {true, KEY_F(12)}, {true, KEY_BTAB},  {true, KEY_B2},    {true, 0x7FFF},
        // Characters the code page lacks, its glyphs of control bytes (the
        // smiley is byte 1, not Ctrl-A) and C1 controls.
        {false, 0x20AC}, {false, 0x0107}, {false, 0x263A}, {false, 0x2302}, {false, 0x80}, {false, 0x9B},
        {false, 0x1F600},
    };
    for (auto [isKeyCode, code] : dropped) EXPECT_FALSE(mapCursesKey(isKeyCode, code).has_value()) << code;
}

// The bytes a named terminal sends for one key, and the scan code they must end as.
struct SentSequence {
    const char* terminal;
    std::string_view bytes;
    uint8_t scanCode;
};

const SentSequence terminalSequences[] = {
    {"xterm Up", "\033[A", 72},          {"xterm Down", "\033[B", 80},        {"xterm Right", "\033[C", 77},
    {"xterm Left", "\033[D", 75},        {"xterm app Up", "\033OA", 72},      {"xterm app Down", "\033OB", 80},
    {"xterm app Right", "\033OC", 77},   {"xterm app Left", "\033OD", 75},    {"xterm Home", "\033[H", 71},
    {"xterm End", "\033[F", 79},         {"xterm app Home", "\033OH", 71},    {"xterm app End", "\033OF", 79},
    {"xterm F1", "\033OP", 59},          {"xterm F2", "\033OQ", 60},          {"xterm F3", "\033OR", 61},
    {"xterm F4", "\033OS", 62},          {"vt220 Home", "\033[1~", 71},       {"vt220 End", "\033[4~", 79},
    {"vt220 Ins", "\033[2~", 82},        {"vt220 Del", "\033[3~", 83},        {"vt220 PgUp", "\033[5~", 73},
    {"vt220 PgDn", "\033[6~", 81},       {"PuTTY F1", "\033[11~", 59},        {"PuTTY F2", "\033[12~", 60},
    {"PuTTY F3", "\033[13~", 61},        {"PuTTY F4", "\033[14~", 62},        {"rxvt Home", "\033[7~", 71},
    {"rxvt End", "\033[8~", 79},         {"console F1", "\033[[A", 59},       {"console F2", "\033[[B", 60},
    {"console F3", "\033[[C", 61},       {"console F4", "\033[[D", 62},       {"console F5", "\033[[E", 63},
    {"F5", "\033[15~", 63},              {"F6", "\033[17~", 64},              {"F10", "\033[21~", 68},
};

// Each sequence is found by its exact bytes in the table from commonKeySequences, and its key code
// is then mapped as a curses key code, so a special key must come out with character 0.
TEST(Keymap, CommonTerminalSequencesBecomePcCodes) {
    auto table = commonKeySequences();
    for (const auto& sent : terminalSequences) {
        auto same = [&](const KeySequence& s) { return s.bytes == sent.bytes; };
        auto found = std::find_if(table.begin(), table.end(), same);
        // ASSERT, because found would otherwise be the end iterator and be dereferenced below.
        ASSERT_NE(found, table.end()) << sent.terminal;
        auto key = mapCursesKey(true, found->keyCode);
        ASSERT_TRUE(key.has_value()) << sent.terminal;
        EXPECT_EQ(key->character, 0) << sent.terminal;
        EXPECT_EQ(key->scanCode, sent.scanCode) << sent.terminal;
    }
}

// sequenceGoesOn gets the bytes after Esc read so far. In these cases "[" keeps the sequence open
// through digits, semicolons and a space until a final letter or "~"; "[[" and "O" each take
// exactly one more byte; any other first byte ends it at once.
TEST(Keymap, SequenceEndsAtItsFinalByte) {
    // The bytes after Esc, and whether the sequence takes another byte.
    const std::pair<std::string_view, bool> cases[] = {
        {"[", true},     {"[1", true},   {"[15", true},   {"[15;", true}, {"[15;5", true}, {"[15;5~", false},
        {"[A", false},   {"[1;5D", false}, {"[[", true},  {"[[E", false}, {"[ ", true},    {"O", true},
        {"OP", false},   {"Ow", false},  {"x", false},
    };
    for (auto [sofar, goesOn] : cases) EXPECT_EQ(sequenceGoesOn(sofar), goesOn) << sofar;
}

}  // namespace
}  // namespace ct
