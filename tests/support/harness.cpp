/*
 * Drives the program under test on a headless machine. The constructor installs the machine as the
 * platform, gives it a fresh temporary data folder and resets keyboard, video and colour slots;
 * the destructor removes the platform and the folder again. Key names become keystrokes pushed
 * onto the machine's script. The read-back methods look at the machine's video cells as they stand
 * now, or as recorded when the program took each key. A failing test gets the screen dumped as
 * text, CP437 glyphs shown as Unicode.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct::test {

// The same bytes fill the colour slots in the constructor and the setup record the fixtures write,
// so screen and file agree.
const uint8_t testSlotBytes[11] = {0x1F, 0x4E, 0x17, 0x1E, 0x13, 0x70, 0x30, 0x1F, 0x71, 0x70, 0x1F};

namespace {

// Each named key maps to a pair of bytes; names not listed here fall through to the Ctrl- rule in
// keyByName.
const std::map<std::string, KeyStroke>& namedKeys() {
    static const std::map<std::string, KeyStroke> table = {
        {"Enter", {13, 28}}, {"Esc", {27, 1}},     {"Bksp", {8, 14}},    {"Tab", {9, 15}},
        {"F1", {0, 59}},     {"F2", {0, 60}},      {"F3", {0, 61}},      {"F4", {0, 62}},
        {"F5", {0, 63}},     {"F6", {0, 64}},      {"F7", {0, 65}},      {"F8", {0, 66}},
        {"F9", {0, 67}},     {"F10", {0, 68}},     {"Home", {0, 71}},    {"Up", {0, 72}},
        {"PgUp", {0, 73}},   {"Left", {0, 75}},    {"Right", {0, 77}},   {"End", {0, 79}},
        {"Down", {0, 80}},   {"PgDn", {0, 81}},    {"Ins", {0, 82}},     {"Del", {0, 83}},
        {"Space", {32, 57}},
    };
    return table;
}

// Unicode forms of the CP437 glyphs a dump is likely to show; others as '?'.
// A table of all 256, built once: the fault trials dump the screen on every
// idle tick.
const std::string& glyphOf(uint8_t c) {
    static const std::array<std::string, 256> glyphs = [] {
        const std::map<uint8_t, std::string> forms = {
            {176, "░"}, {177, "▒"}, {178, "▓"}, {179, "│"}, {180, "┤"}, {185, "╣"}, {186, "║"}, {187, "╗"},
            {188, "╝"}, {191, "┐"}, {192, "└"}, {196, "─"}, {200, "╚"}, {201, "╔"}, {204, "╠"}, {205, "═"},
            {217, "┘"}, {218, "┌"}, {219, "█"}, {254, "■"}, {17, "◄"},  {16, "►"},  {24, "↑"},  {25, "↓"},
            {0, " "}};
        std::array<std::string, 256> table;
        for (int i = 0; i < 256; ++i) {
            auto b = static_cast<uint8_t>(i);
            auto it = forms.find(b);
            // Printable ASCII stands for itself, the listed codes take their glyph, and every
            // other byte shows as '?'.
            table[b] = b >= 32 && b < 127 ? std::string(1, static_cast<char>(b)) : it == forms.end() ? "?" : it->second;
        }
        return table;
    }();
    return glyphs[c];
}

}  // namespace

KeyStroke keyByName(const std::string& name) {
    const auto& table = namedKeys();
    if (auto it = table.find(name); it != table.end()) return it->second;
    // Only six characters ending in an upper-case letter pass: Ctrl-C gives the pair {3, 0}, while
    // Ctrl-c or Ctrl-CC reach the throw.
    if (name.size() == 6 && name.rfind("Ctrl-", 0) == 0 && name[5] >= 'A' && name[5] <= 'Z')
        return {static_cast<uint8_t>(name[5] - 'A' + 1), 0};
    throw std::invalid_argument("unknown key name: " + name);
}

Harness::Harness(int adapter) {
    setPlatform(&machine);
    machine.setAdapter(adapter);
    // In memory where the machine has it: every save syncs its files, and a
    // sync on a disk costs the suite more than all its other work.
    char inMemory[] = "/dev/shm/court-tally-test-XXXXXX";
    char onDisk[] = "/tmp/court-tally-test-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so the templates must be writable arrays; when the
    // in-memory folder cannot be made, the disk one is tried.
    char* made = mkdtemp(inMemory);
    if (made == nullptr) made = mkdtemp(onDisk);
    if (made == nullptr) throw std::runtime_error("cannot make a test folder");
    folder = made;
    machine.files().setDirectory(folder);
    // Keyboard, video and colour slots are reset after the platform is installed, so no state from
    // an earlier test carries over.
    resetKeyboard();
    initVideo();
    for (int s = 0; s < colorSlotCount; ++s)
        setSlotColour(static_cast<size_t>(s), slotColourFromByte(testSlotBytes[s]));
}

Harness::~Harness() {
    if (::testing::Test::HasFailure()) std::cout << "Screen at the end of the test:\n" << dump();
    setPlatform(nullptr);
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder, ignored);
}

void Harness::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // trunc replaces whatever a file of that name held before.
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Harness::readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    // A missing file leaves the stream failed, so both iterators start at end and the vector comes
    // back empty.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Harness::fileExists(const std::string& name) const { return std::filesystem::is_regular_file(path(name)); }

Harness& Harness::press(std::initializer_list<std::string> names) {
    for (const auto& n : names) press(n);
    return *this;
}

Harness& Harness::press(const std::string& name) {
    // Any name starting with Ctrl- goes to keyByName, so a malformed one such as Ctrl-x throws
    // instead of being typed.
    if (namedKeys().count(name) || name.rfind("Ctrl-", 0) == 0) {
        machine.pushKey(keyByName(name));
        return *this;
    }
    return type(name);
}

Harness& Harness::type(const std::string& text) {
    for (char c : text) machine.pushKey({static_cast<uint8_t>(c), 0});
    return *this;
}

Harness& Harness::pause(int milliseconds) {
    machine.pushPause(milliseconds);
    return *this;
}

Harness& Harness::at(int year, int month, int day, int hour, int minute, int second) {
    DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    machine.setTime(t);
    return *this;
}

std::string Harness::text(int column, int row, int length) const {
    std::string s;
    // Stops at the last column, so a length running past the edge gives a shorter string: with 80
    // columns, text(78, r, 10) has three characters.
    for (int c = column; c < column + length && c <= screenColumns; ++c)
        s += static_cast<char>(machine.video().charAt(c, row));
    return s;
}

std::string Harness::textAtKey(int n, int column, int row, int length) const {
    // n counts from 1, so key 1 is index 0; at() throws when fewer keys were taken.
    const auto& cells = machine.screensAtKeys.at(static_cast<size_t>(n - 1));
    std::string s;
    for (int c = column; c < column + length && c <= screenColumns; ++c)
        s += static_cast<char>(cells[VideoMemory::offset(c, row)]);
    return s;
}

uint8_t Harness::attrAtKey(int n, int column, int row) const {
    // Each cell is a character byte followed by its attribute byte.
    return machine.screensAtKeys.at(static_cast<size_t>(n - 1))[VideoMemory::offset(column, row) + 1];
}

std::string Harness::row(int r) const { return text(1, r, screenColumns); }

uint8_t Harness::ch(int column, int row) const {
    return machine.video().charAt(column, row);
}

uint8_t Harness::attr(int column, int row) const {
    return machine.video().attrAt(column, row);
}

int Harness::cursorColumn() const { return machine.video().cursorColumn; }
int Harness::cursorRow() const { return machine.video().cursorRow; }
bool Harness::cursorVisible() const { return machine.video().cursorVisible; }

int Harness::find(int r, const std::string& t) const {
    size_t at = row(r).find(t);
    // Turns the 0-based index into a column: a match at index 4 gives column 5.
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Harness::dump() const {
    std::string out;
    // Leaves room for three UTF-8 bytes per cell plus the row label and frame.
    out.reserve(static_cast<size_t>(screenRows * (screenColumns * 3 + 6)));
    for (int r = 1; r <= screenRows; ++r) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d|", r);
        out += label;
        for (int c = 1; c <= screenColumns; ++c) out += glyphOf(machine.video().charAt(c, r));
        out += "|\n";
    }
    return out;
}

bool Harness::shows(const std::string& t) const {
    const auto length = static_cast<int>(t.size());
    for (int r = 1; r <= screenRows; ++r) {
        for (int c = 1; c + length - 1 <= screenColumns; ++c) {
            int i = 0;
            for (; i < length; ++i) {
                uint8_t cell = machine.video().charAt(c + i, r);
                // A match never spans two rows, and an empty text matches at once.
                if ((cell == 0 ? ' ' : static_cast<char>(cell)) != t[static_cast<size_t>(i)]) break;
            }
            if (i == length) return true;
        }
    }
    return false;
}

std::vector<SoundEvent> Harness::tones() const {
    std::vector<SoundEvent> out;
    // Silences recorded by delay have frequency 0 and are dropped here.
    for (const auto& s : machine.sounds)
        if (s.frequency != 0) out.push_back(s);
    return out;
}

}  // namespace ct::test
