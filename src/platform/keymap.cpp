#define NCURSES_WIDECHAR 1
#include "platform/keymap.h"

#include <curses.h>

#include "platform/cp437.h"

namespace ct {

namespace {

struct KeyCodeMapping {
    int keyCode;
    KeyStroke key;
};

// Keypad-block codes (A1, A3, C1, C3) are the same keys on terminals that
// report the numeric keypad separately.
const KeyCodeMapping keyCodes[] = {
    {KEY_F(1), {0, 59}},     {KEY_F(2), {0, 60}},  {KEY_F(3), {0, 61}}, {KEY_F(4), {0, 62}},  {KEY_F(5), {0, 63}},
    {KEY_F(6), {0, 64}},     {KEY_F(7), {0, 65}},  {KEY_F(8), {0, 66}}, {KEY_F(9), {0, 67}},  {KEY_F(10), {0, 68}},
    {KEY_HOME, {0, 71}},     {KEY_A1, {0, 71}},    {KEY_UP, {0, 72}},   {KEY_PPAGE, {0, 73}}, {KEY_A3, {0, 73}},
    {KEY_LEFT, {0, 75}},     {KEY_RIGHT, {0, 77}}, {KEY_END, {0, 79}},  {KEY_C1, {0, 79}},    {KEY_DOWN, {0, 80}},
    {KEY_NPAGE, {0, 81}},    {KEY_C3, {0, 81}},    {KEY_IC, {0, 82}},   {KEY_DC, {0, 83}},    {KEY_ENTER, {13, 0}},
    {KEY_BACKSPACE, {8, 0}},
};

struct CharMapping {
    int from;
    uint8_t to;
};

// Line feed is what Enter sends when the terminal translates CR; DEL is what
// most terminals send for Backspace.
const CharMapping renamedChars[] = {{10, 13}, {127, 8}};

std::optional<KeyStroke> mapCharacter(int code) {
    for (const auto& m : renamedChars)
        if (m.from == code) return KeyStroke{m.to, 0};
    bool control = code >= 1 && code <= 27;  // Ctrl-A..Ctrl-Z and Esc
    bool printable = code >= 32 && code <= 126;
    if (control || printable) return KeyStroke{static_cast<uint8_t>(code), 0};
    // Text beyond ASCII arrives decoded from UTF-8; the PC typed such a
    // character as its code page byte.
    if (code >= 0x80)
        if (auto byte = cp437::byteOf(static_cast<char32_t>(code))) return KeyStroke{*byte, 0};
    return std::nullopt;
}

// xterm in normal and application cursor mode, vt220 and PuTTY, rxvt and
// the Linux console; tmux and screen pass on what the outer terminal sends.
const KeySequence sequences[] = {
    {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},   {"\033[F", KEY_END},    {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},  {"\033[4~", KEY_END},   {"\033[7~", KEY_HOME},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},  {"\033[[B", KEY_F(2)},  {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},  {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)},
};

bool between(char c, char low, char high) { return c >= low && c <= high; }

}  // namespace

std::span<const KeySequence> commonKeySequences() { return sequences; }

// CSI (Esc [) runs through parameter and intermediate bytes to a final byte;
// the Linux console's Esc [ [ and SS3 (Esc O) take one byte more.
bool sequenceGoesOn(std::string_view sofar) {
    if (sofar.empty()) return true;
    if (sofar[0] == 'O') return sofar.size() < 2;
    if (sofar[0] != '[') return false;
    if (sofar.size() == 1) return true;
    if (sofar[1] == '[') return sofar.size() < 3;
    return between(sofar.back(), 0x20, 0x3F);
}

std::optional<KeyStroke> mapCursesKey(bool isKeyCode, int code) {
    if (!isKeyCode) return mapCharacter(code);
    for (const auto& m : keyCodes)
        if (m.keyCode == code) return m.key;
    return std::nullopt;
}

}  // namespace ct
