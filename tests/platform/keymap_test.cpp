#define NCURSES_WIDECHAR 1
#include "platform/keymap.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace ct {
namespace {

struct Mapping {
    const char* name;
    bool isKeyCode;
    int code;
    uint8_t character;
    uint8_t scanCode;
};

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
};

TEST(Keymap, TerminalKeysBecomePcCodes) {
    for (const auto& m : mappings) {
        auto key = mapCursesKey(m.isKeyCode, m.code);
        ASSERT_TRUE(key.has_value()) << m.name;
        EXPECT_EQ(key->character, m.character) << m.name;
        EXPECT_EQ(key->scanCode, m.scanCode) << m.name;
    }
}

TEST(Keymap, EveryPrintableCharacterIsItself) {
    for (int c = 32; c <= 126; ++c) {
        auto key = mapCursesKey(false, c);
        ASSERT_TRUE(key.has_value()) << c;
        EXPECT_EQ(key->character, c);
        EXPECT_EQ(key->scanCode, 0);
    }
}

TEST(Keymap, InputThePcKeyboardCannotMakeIsDropped) {
    const std::pair<bool, int> dropped[] = {
        {false, 0},         {false, 28},       {false, 31},       {false, 0xE9},    {false, 0x263A}, {true, KEY_MOUSE},
        {true, KEY_RESIZE}, {true, KEY_F(11)}, {true, KEY_F(12)}, {true, KEY_BTAB}, {true, KEY_B2},  {true, 0x7FFF},
    };
    for (auto [isKeyCode, code] : dropped) EXPECT_FALSE(mapCursesKey(isKeyCode, code).has_value()) << code;
}

}  // namespace
}  // namespace ct
