// Headless test bench: a fresh machine and fresh program state per test,
// scripted keys by name, and read-back of the screen by column and row.
// A test that fails prints the screen as 25 text rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/team.h"
#include "print/printer.h"
#include "support/headless.h"

namespace ct::test {

class Harness {
public:
    explicit Harness(int adapter = 6);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    HeadlessPlatform machine;
    // The team's data and the printer the screens under test are handed.
    Team team;
    Printer printer;
    // A fresh, empty data folder, removed after the test.
    std::string folder;
    std::string path(const std::string& name) const { return folder + "/" + name; }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> readFile(const std::string& name) const;  // empty when missing
    bool fileExists(const std::string& name) const;

    // Keys: named keys ("F3", "Esc", "Enter", "Down", "Bksp", "Ctrl-B", "PgUp", ...);
    // anything else is typed character by character.
    Harness& press(std::initializer_list<std::string> names);
    Harness& press(const std::string& name);
    Harness& type(const std::string& text);
    Harness& pause(int milliseconds);
    Harness& at(int year, int month, int day, int hour, int minute, int second = 0);

    // Screen read-back, 1-based screen positions.
    std::string text(int column, int row, int length) const;
    std::string row(int row) const;
    uint8_t ch(int column, int row) const;
    uint8_t attr(int column, int row) const;
    int cursorColumn() const;
    int cursorRow() const;
    bool cursorVisible() const;
    // Column of the first occurrence of the text on the row, 0 when absent.
    int find(int row, const std::string& text) const;
    std::string dump() const;  // 25 rows, CP437 shown as Unicode
    // Whether the text stands on a row of the screen, as in the dump (a NUL
    // cell reads as a blank); far cheaper than a dump for a check on every tick.
    bool shows(const std::string& text) const;
    // Text of the screen as it stood when the program took its nth key (from 1).
    std::string textAtKey(int n, int column, int row, int length) const;
    uint8_t attrAtKey(int n, int column, int row) const;

    std::vector<SoundEvent> tones() const;  // the sounds, silences left out
};

// The screen as it was, to compare with a save area later.
struct ScreenBufferSnapshot {
    explicit ScreenBufferSnapshot(const Harness& h) : cells(h.machine.video().cells) {}
    template <typename Buffer>
    bool equals(const Buffer& other) const {
        return std::equal(cells.begin(), cells.end(), other.begin());
    }
    std::array<uint8_t, screenBytes> cells;
};

// Key stroke of a key name; throws for an unknown name.
KeyStroke keyByName(const std::string& name);

// The colour set tests draw with, one attribute byte per slot.
extern const uint8_t testSlotBytes[11];

}  // namespace ct::test
