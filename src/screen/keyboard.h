// Keyboard reading, the shared last-key state, the two input fields, the
// live clock line and the speaker sounds.
#pragma once

#include <cstdint>
#include <string>

#include "base/text.h"  // upperCase and parseNumberField, shared with the files

namespace ct {

namespace key {
constexpr uint8_t backspace = 8;
constexpr uint8_t enter = 13;
constexpr uint8_t escape = 27;
constexpr uint8_t ctrlA = 1;
constexpr uint8_t ctrlB = 2;
constexpr uint8_t ctrlD = 4;
constexpr uint8_t f1 = 59;
constexpr uint8_t f10 = 68;
constexpr uint8_t home = 71;
constexpr uint8_t up = 72;
constexpr uint8_t pageUp = 73;
constexpr uint8_t left = 75;
constexpr uint8_t right = 77;
constexpr uint8_t end = 79;
constexpr uint8_t down = 80;
constexpr uint8_t pageDown = 81;
constexpr uint8_t insert = 82;
constexpr uint8_t del = 83;
}  // namespace key

// The keyboard's own state (the last key awaited, the clock line, a held
// scan code) belongs to this module alone; these reach it.
// The key waitForKeyWithClock or readNumber took last.
uint8_t lastKey();
bool lastKeyExtended();
uint8_t lastScanCode();
// As if no key had been taken yet.
void forgetLastKey();
// The clock line, kept up to date while a key is awaited.
void enableClock(bool on);
bool clockEnabled();
// The date is written again with the next tick of the clock line.
void redrawClockDate();
// Everything as at power-on.
void resetKeyboard();

uint8_t readKey();
// Reads one key whole: an extended key's scan code is taken too. Returns the character.
uint8_t readWholeKey();
// For dialogs that answer to letters: one whole key, upper-cased; an
// extended key gives 0, so that its scan code is never taken for a letter.
uint8_t readLetterKey();
bool keyWaiting();
bool pollKey(uint8_t& character, bool& extended, uint8_t& scanCode);
// Waits for a key into lastKey, lastKeyExtended and lastScanCode, keeping
// the clock line up to date meanwhile.
void waitForKeyWithClock();
// Blocks briefly until a key may be waiting or the clock second may have
// changed, so that polling loops do not spin.
void idleWait();

int16_t readNumber(int maxDigits);
void readText(std::string& text, uint8_t& keyCode, int width);
void showClock();

void playTone(int frequency, int duration = 150);
void playChime();
void playSweep(int from, int to, int step, int stepTime, int repeats, int pause);

uint8_t nibbleOf(uint8_t byte, bool low);
void scrollListLine(uint8_t keyCode, int& lastShown);

}  // namespace ct
