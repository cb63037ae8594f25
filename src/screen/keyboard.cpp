/*
 * Reads the keyboard through the platform's key queue and keeps one module-wide KeyState that the
 * accessors in keyboard.h expose. readKey hands out an extended key in two calls, character 0
 * first and the held scan code next, while pollKey takes a key whole and reports it as extended.
 * While the clock is enabled, the waiting loops redraw the date and time line each second, idling
 * in short slices between polls. readNumber buzzes at refused keys, which also drops type-ahead,
 * and readText ignores them; the sound helpers drive the speaker through the platform.
 */
#include "screen/keyboard.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "base/text.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/video.h"

namespace ct {


namespace {

void dropTypeAhead();

struct KeyState {
    uint8_t lastKey = ' ';
    bool lastKeyExtended = false;
    uint8_t lastScanCode = 0;
    bool clockEnabled = false;
    // clockSecond and clockDay are the second and day last drawn, so the line is redrawn only when
    // they change; colonShown flips at each drawn second to blink the colon.
    int clockSecond = 0;
    int clockDay = 0;
    bool colonShown = false;
    int heldScanCode = -1;  // the second half of an extended key read by readKey
};

KeyState keys;


constexpr int idleSliceMs = 100;

constexpr std::array<std::string_view, 7> dayNames = {"Sunday, ",   "Monday, ", "Tuesday, ", "Wednesday, ",
                                                      "Thursday, ", "Friday, ", "Saturday, "};
constexpr std::array<std::string_view, 12> monthNames = {
    "January ", "February ", "March ",     "April ",   "May ",      "June ",
    "July ",    "August ",   "September ", "October ", "November ", "December "};

// Keys typed before the refusal was heard were not meant for what follows
// it: a paste into a number field would otherwise buzz once per character.
void errorBuzz() {
    // From 50 towards 150 in steps of 500, playSweep plays 50 then 550 and stops, so each of the
    // 20 repeats is two tones of length 2.
    playSweep(50, 150, 500, 2, 20, 0);
    dropTypeAhead();
}

bool allowedInText(uint8_t ch, int width) {
    // Width 4 is the number field and takes only digits; other widths take letters, space,
    // apostrophe, comma and period.
    if (width == 4) return ch >= '0' && ch <= '9';
    return ch == ' ' || ch == '\'' || ch == ',' || ch == '.' || isLetter(ch);
}

}  // namespace

uint8_t readKey() {
    // A scan code held from an extended key is returned before anything new is read.
    if (keys.heldScanCode >= 0) {
        auto scan = static_cast<uint8_t>(keys.heldScanCode);
        keys.heldScanCode = -1;
        return scan;
    }
    platform().waitForKey(-1);
    KeyStroke k = platform().takeKey();
    if (k.character == 0) keys.heldScanCode = k.scanCode;
    return k.character;
}

uint8_t readWholeKey() {
    uint8_t k = readKey();
    // If readKey just returned an extended key's 0, its scan code is read and discarded.
    if (keys.heldScanCode >= 0) readKey();
    return k;
}

uint8_t readLetterKey() { return upperCase(readWholeKey()); }

namespace {

void dropTypeAhead() {
    // The held scan code is dropped too, so half of an extended key cannot be read after the
    // flush.
    keys.heldScanCode = -1;
    while (platform().keyReady()) platform().takeKey();
}

}  // namespace

bool keyWaiting() { return keys.heldScanCode >= 0 || platform().keyReady(); }

// Takes the key whole and leaves heldScanCode alone; character is unchanged when no key is ready.
bool pollKey(uint8_t& character, bool& extended, uint8_t& scanCode) {
    extended = false;
    scanCode = 0;
    if (!platform().keyReady()) return false;
    KeyStroke k = platform().takeKey();
    character = k.character;
    scanCode = k.scanCode;
    extended = k.character == 0;
    return true;
}

void waitForKeyWithClock() {
    while (!pollKey(keys.lastKey, keys.lastKeyExtended, keys.lastScanCode)) {
        showClock();
        idleWait();
    }
}

void idleWait() { platform().waitForKey(idleSliceMs); }

int16_t readNumber(int maxDigits) {
    keys.lastKey = ' ';
    int value = 0;
    int count = 0;
    uint8_t remembered = textAttribute();
    while (keys.lastKey != key::enter) {
        if (keys.clockEnabled) {
            waitForKeyWithClock();
            // showClock leaves the edit slot selected, so the field's own attribute is put back.
            setTextAttribute(remembered);
        } else {
            keys.lastKey = readKey();
        }
        // Without the clock, an extended key arrives through readKey as 0 and is buzzed; the buzz
        // drops the held scan code, so that half is never taken as a second key.
        uint8_t k = keys.lastKey;
        if (k == key::escape) return -1;
        // Digits build the value decimally and backspace divides by 10: with maxDigits 3, typing
        // 1, 2, backspace, 5, Enter gives 1, 12, 1, 15.
        if (k >= '0' && k <= '9' && count < maxDigits) {
            writeText(std::string(1, static_cast<char>(k)));
            ++count;
            value = value * 10 + (k - '0');
        } else if (k == key::backspace && count > 0) {
            cursorLeft(1);
            writeText(" ");
            cursorLeft(1);
            value /= 10;
            --count;
        } else if (k != key::enter) {
            errorBuzz();
        }
    }
    return static_cast<int16_t>(value);
}

void readText(std::string& text, uint8_t& keyCode, int width) {
    int position = 1;
    setColorSlot(slotEditArea);
    showCursor();
    text = repeatChar(' ', width);
    keyCode = ' ';
    // Ends on Escape, on Enter, or once every place of the field is filled.
    while (keyCode != key::escape && keyCode != key::enter && position <= width) {
        while (!pollKey(keyCode, keys.lastKeyExtended, keys.lastScanCode)) {
            if (keys.clockEnabled) {
                showClock();
                idleWait();
            } else {
                platform().waitForKey(-1);
            }
        }
        keyCode = upperCase(keyCode);
        if (keys.clockEnabled) setColorSlot(slotEditArea);
        if (allowedInText(keyCode, width)) {
            writeText(std::string(1, static_cast<char>(keyCode)));
            text[static_cast<size_t>(position - 1)] = static_cast<char>(keyCode);
            ++position;
        }
        if (keyCode == key::backspace && position > 1) {
            writeAt(cursorColumn() - 1, cursorRow(), " ");
            cursorLeft(1);
            --position;
            text[static_cast<size_t>(position - 1)] = ' ';
        }
    }
    // position is one past the typed count, so 5 - position is the number of unused places of the
    // four, and that many zeros go in front.
    if (width == 4 && keyCode != key::escape) text = repeatChar('0', 5 - position) + text;
    hideCursor();
}

void showClock() {
    setColorSlot(slotMain);
    DateTime t = platform().now();
    // Only a new second redraws, but slotMain is selected even when nothing is drawn.
    if (t.second == keys.clockSecond) return;
    keys.clockSecond = t.second;
    int column = cursorColumn();
    int row = cursorRow();
    DateTime d = platform().now();
    // A changed day, or the 99 set by redrawClockDate, rewrites the date so that it ends at column
    // 68; (month + 11) % 12 maps month 1 to January at index 0.
    if (d.day != keys.clockDay) {
        keys.clockDay = d.day;
        std::string date = std::string(dayNames[static_cast<size_t>(d.dayOfWeek % 7)]) +
                           std::string(monthNames[static_cast<size_t>((d.month + 11) % 12)]) +
                           std::to_string(d.day) + ", " + std::to_string(d.year);
        clearArea(40, 2, 65, 2);
        writeAt(69 - static_cast<int>(date.size()), 2, date);
    }
    t = platform().now();
    // Hour 0 shows as 12 and hours 13 to 23 as 1 to 11; pm is chosen from hour 12 on.
    int hour12 = t.hour > 12 ? t.hour - 12 : (t.hour == 0 ? 12 : t.hour);
    char time[16];
    std::snprintf(time, sizeof time, "%2d%c%02d%s", hour12, keys.colonShown ? ':' : ' ', t.minute,
                  t.hour > 11 ? " pm " : " am ");
    keys.colonShown = !keys.colonShown;
    writeAt(71, 2, time);
    moveCursor(column, row);
    setColorSlot(slotEditArea);
}

void playTone(int frequency, int duration) {
    platform().bell();
    platform().tone(frequency, duration);
}

void playChime() {
    platform().bell();
    platform().tone(950, 300);
    platform().delay(100);
    platform().tone(1150, 300);
    platform().delay(100);
    platform().tone(1700, 300);
}

void playSweep(int from, int to, int step, int stepTime, int repeats, int pause) {
    // A zero step becomes 1; each sweep stops only after a tone has passed the target, so the last
    // tone can overshoot it.
    if (step == 0) step = 1;
    if (repeats <= 0) return;
    platform().bell();
    for (int i = 0; i < repeats; ++i) {
        int f = from;
        platform().tone(f, stepTime);
        int remaining = 0;
        do {
            if (from > to) {
                f -= step;
                remaining = f - to;
            } else {
                f += step;
                remaining = to - f;
            }
            platform().tone(f, stepTime);
        } while (remaining >= 0);
        if (pause > 0) platform().delay(pause);
    }
}

uint8_t nibbleOf(uint8_t byte, bool low) { return static_cast<uint8_t>(low ? byte & 0x0F : byte >> 4); }

// Up moves lastShown back one and inserts a line at the window's top; any other key moves it
// forward one and deletes that line.
void scrollListLine(uint8_t keyCode, int& lastShown) {
    moveCursor(1, 1);
    if (keyCode == key::up) {
        --lastShown;
        insertLine();
    } else {
        ++lastShown;
        deleteLine();
    }
}

uint8_t lastKey() { return keys.lastKey; }

bool lastKeyExtended() { return keys.lastKeyExtended; }

uint8_t lastScanCode() { return keys.lastScanCode; }

void forgetLastKey() { keys.lastKey = ' '; }

void enableClock(bool on) { keys.clockEnabled = on; }

bool clockEnabled() { return keys.clockEnabled; }

// 99 differs from the stored day, so the next tick of showClock rewrites the date.
void redrawClockDate() { keys.clockDay = 99; }

void resetKeyboard() { keys = KeyState{}; }

}  // namespace ct
