/*
 * Checks keyboard input, the clock line, sounds and the key helpers against a scripted harness
 * that queues keys with type, press and pause and records each sound as a frequency and a
 * duration. A refused key plays the buzz and throws away whatever was typed ahead of it, so the
 * tests pause before any key that has to follow a refused one.
 */
#include <gtest/gtest.h>

#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

// The buzz played for a refused key: 20 alternations of 50 and 550, 2 units each.
const std::vector<SoundEvent> buzz = [] {
    std::vector<SoundEvent> b;
    for (int i = 0; i < 20; ++i) {
        b.push_back({50, 2});
        b.push_back({550, 2});
    }
    return b;
}();

std::vector<SoundEvent> times(int n, const std::vector<SoundEvent>& s) {
    std::vector<SoundEvent> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), s.begin(), s.end());
    return out;
}

TEST(ReadNumber, DigitLimitBuzzesAndEnterReturns) {
    Harness h;
    moveCursor(10, 5);
    // The third digit goes past the limit of 2, so it buzzes and is dropped; the field shows 12
    // followed by a blank.
    h.type("123").pause(100).press("Enter");
    EXPECT_EQ(readNumber(2), 12);
    EXPECT_EQ(h.text(10, 5, 3), "12 ");
    EXPECT_EQ(h.tones(), buzz);
    EXPECT_EQ(lastKey(), key::enter);
}

TEST(ReadNumber, EnterAtOnceAndEsc) {
    Harness h;
    // Enter on an empty field gives 0; Esc gives -1 even after digits, and neither of them buzzes.
    h.press("Enter");
    EXPECT_EQ(readNumber(4), 0);
    h.type("42").press("Esc");
    EXPECT_EQ(readNumber(4), -1);
    EXPECT_EQ(lastKey(), key::escape);
    EXPECT_TRUE(h.tones().empty());
}

TEST(ReadNumber, BackspaceErasesAndRefusedKeysBuzz) {
    Harness h;
    moveCursor(10, 5);
    h.type("123").press({"Bksp", "Bksp", "Enter"});
    EXPECT_EQ(readNumber(3), 1);
    EXPECT_EQ(h.text(10, 5, 3), "1  ");
    EXPECT_TRUE(h.tones().empty());
    // Backspace on the empty field buzzes as a refused key, and so does A, hence two buzzes.
    h.press("Bksp").pause(100).press("A").pause(100).press("Enter");
    EXPECT_EQ(readNumber(3), 0);
    EXPECT_EQ(h.tones(), times(2, buzz));
}

TEST(ReadNumber, ExtendedKeyIsTwoKeysWithoutClockOneWithClock) {
    Harness h;
    h.press("Down").pause(100).press("Enter");
    EXPECT_EQ(readNumber(2), 0);
    // The 0 buzzes; its scan code 80 ('P') was typed with it and goes too.
    EXPECT_EQ(h.tones(), buzz);
    h.machine.sounds.clear();
    enableClock(true);
    h.press("Down").pause(100).press("Enter");
    EXPECT_EQ(readNumber(2), 0);
    EXPECT_EQ(h.tones(), buzz);
}

TEST(ReadNumber, RefusedKeyDropsTheKeysTypedAhead) {
    for (bool clock : {false, true}) {
        Harness h;
        enableClock(clock);
        moveCursor(10, 5);
        // The first x is refused and everything queued behind it, the 2 and F1 included, is
        // dropped; only the 3 typed after the pause counts, giving 13 with one buzz in both clock
        // modes.
        h.type("1" + std::string(1000, 'x') + "2").press("F1").pause(500).type("3").press("Enter");
        EXPECT_EQ(readNumber(4), 13) << clock;
        EXPECT_EQ(h.tones(), buzz) << clock;
        EXPECT_EQ(h.text(10, 5, 3), "13 ") << clock;
    }
}

TEST(ReadText, IdFieldPadsWithZerosAndEndsWhenFull) {
    Harness h;
    std::string text;
    uint8_t keyCode = 0;
    moveCursor(20, 3);
    // In the 4-wide ID field the A is filtered out and 12 is padded with leading zeros in the
    // text, while the screen shows 12 without them.
    h.type("1A2").press("Enter");
    readText(text, keyCode, 4);
    EXPECT_EQ(text.substr(0, 4), "0012");
    EXPECT_EQ(h.text(20, 3, 3), "12 ");
    EXPECT_EQ(h.attr(20, 3), test::testSlotBytes[0]);
    // A full field ends without Enter: keyCode holds the fourth digit and the 5 stays queued.
    h.type("98765");
    readText(text, keyCode, 4);
    EXPECT_EQ(text, "9876");
    EXPECT_EQ(keyCode, '6');
    EXPECT_EQ(h.machine.pendingKeys(), 1u);
    EXPECT_FALSE(h.cursorVisible());
}

TEST(ReadText, NameFieldUpperCasesAndFilters) {
    Harness h;
    std::string text;
    uint8_t keyCode = 0;
    moveCursor(1, 1);
    // Letters are upper-cased; the apostrophe, comma, blank and period are kept, the 2, hyphen and
    // ! are dropped, and the text is padded with blanks to 25.
    h.type("o'brien, j.2-x!").press("Esc");
    readText(text, keyCode, 25);
    EXPECT_EQ(keyCode, key::escape);
    EXPECT_EQ(trimTrailingBlanks(text), "O'BRIEN, J.X");
    EXPECT_EQ(text.size(), 25u);
    h.type("12").press("Esc");
    readText(text, keyCode, 4);
    EXPECT_EQ(text, "12  ");  // no zeros after Esc
}

TEST(ReadText, NameFieldTakesTheAccentedLettersOfTheCharacterSet) {
    Harness h;
    std::string text;
    uint8_t keyCode = 0;
    moveCursor(1, 1);
    // m ü l l e r , blank z o ë, then ¢ and α, which are no letters
    h.type("m\x81ller, zo\x89\x9B\xE0").press("Enter");
    readText(text, keyCode, 25);
    EXPECT_EQ(trimTrailingBlanks(text), "M\x9ALLER, ZO\x89");
    EXPECT_EQ(h.text(1, 1, 12), "M\x9ALLER, ZO\x89 ");
    h.type("\x82").press("Enter");
    readText(text, keyCode, 4);
    EXPECT_EQ(text.substr(0, 4), "0000");  // the ID field takes digits only
}

TEST(ReadText, BackspaceBlanksTheLastCell) {
    Harness h;
    std::string text;
    uint8_t keyCode = 0;
    moveCursor(5, 5);
    // Backspace on the empty field leaves it as it was; later it removes the C and blanks its
    // cell, so D takes its place.
    h.press({"Bksp"}).type("ABC").press({"Bksp"}).type("D").press("Enter");
    readText(text, keyCode, 10);
    EXPECT_EQ(trimTrailingBlanks(text), "ABD");
    EXPECT_EQ(h.text(5, 5, 4), "ABD ");
}

struct ClockCase {
    int hour, minute;
    const char* shown;  // columns 71-79, colon phase after the first draw
};

TEST(Clock, TwelveHourTextsAndBlinkingColon) {
    // Hours run on a 12-hour clock: 0 shows as 12 am, 12 as 12 pm and 13 as 1 with a leading
    // blank; the colon is blank on the first draw and appears a second later.
    const ClockCase cases[] = {{0, 5, "12 05 am "}, {13, 7, " 1 07 pm "}, {12, 0, "12 00 pm "}, {11, 59, "11 59 am "}};
    for (const auto& c : cases) {
        Harness h;
        h.at(1992, 9, 30, c.hour, c.minute, 1);
        showClock();
        EXPECT_EQ(h.text(71, 2, 9), c.shown);
        h.machine.delay(1000);
        showClock();
        std::string withColon = c.shown;
        withColon[2] = ':';
        EXPECT_EQ(h.text(71, 2, 9), withColon);
        EXPECT_EQ(h.attr(71, 2), test::testSlotBytes[2]);
    }
}

TEST(Clock, DateTextLengthAndColumn) {
    {
        Harness h;
        h.at(1992, 9, 30, 10, 0, 1);
        showClock();
        // The date ends at column 68; a shorter date is padded on the left with blanks that
        // overwrite what was there.
        EXPECT_EQ(h.text(40, 2, 29), "Wednesday, September 30, 1992");
    }
    {
        Harness h;
        h.at(1991, 3, 4, 10, 0, 1);
        writeAt(40, 2, "xxxxxxxx");
        showClock();
        EXPECT_EQ(h.text(40, 2, 29), "        Monday, March 4, 1991");
    }
}

TEST(Clock, SameSecondDrawsNothingAndCursorStays) {
    Harness h;
    h.at(1992, 9, 30, 10, 0, 1);
    moveCursor(12, 7);
    showClock();
    EXPECT_EQ(h.cursorColumn(), 12);
    EXPECT_EQ(h.cursorRow(), 7);
    writeAt(71, 2, "         ");
    moveCursor(12, 7);
    // Within the same second nothing is drawn, the cursor stays at 12,7 and the attribute is left
    // at the clock's slot byte.
    showClock();
    EXPECT_EQ(h.text(71, 2, 9), "         ");
    EXPECT_EQ(textAttribute(), test::testSlotBytes[2]);
}

TEST(Sounds, SweepToneAndChimeSequences) {
    Harness h;
    // A sweep runs from the start to one step past the end and then adds a silence of the gap
    // length if the gap is nonzero, once per repeat: 660 to 670 by 10 gives 660, 670, 680 and a
    // silence, and zero repeats play nothing.
    playSweep(660, 670, 10, 1, 1, 1);
    EXPECT_EQ(h.machine.sounds, (std::vector<SoundEvent>{{660, 1}, {670, 1}, {680, 1}, {0, 1}}));
    h.machine.sounds.clear();
    playSweep(660, 770, 10, 1, 1, 1);
    EXPECT_EQ(h.machine.sounds.size(), 14u);
    EXPECT_EQ(h.machine.sounds[12], (SoundEvent{780, 1}));
    h.machine.sounds.clear();
    playSweep(440, 440, 1, 25, 2, 75);
    EXPECT_EQ(h.machine.sounds,
              (std::vector<SoundEvent>{{440, 25}, {441, 25}, {0, 75}, {440, 25}, {441, 25}, {0, 75}}));
    h.machine.sounds.clear();
    playSweep(200, 205, 0, 2, 1, 0);  // a step of 0 steps by 1
    EXPECT_EQ(h.machine.sounds.size(), 7u);
    EXPECT_EQ(h.machine.sounds.back(), (SoundEvent{206, 2}));
    h.machine.sounds.clear();
    playSweep(120, 100, 10, 2, 1, 0);  // downwards
    EXPECT_EQ(h.machine.sounds, (std::vector<SoundEvent>{{120, 2}, {110, 2}, {100, 2}, {90, 2}}));
    h.machine.sounds.clear();
    int bells = h.machine.bells;
    playSweep(440, 440, 1, 25, 0, 75);
    EXPECT_TRUE(h.machine.sounds.empty());
    EXPECT_EQ(h.machine.bells, bells);
    playTone(1200);
    playChime();
    EXPECT_EQ(h.machine.sounds, (std::vector<SoundEvent>{
                                    {1200, 150}, {950, 300}, {0, 100}, {1150, 300}, {0, 100}, {1700, 300}}));
}

TEST(ParseNumberField, Table) {
    struct Case {
        const char* text;
        int position, length, value;
    };
    // Positions are 1-based; reading stops at the first non-digit, a leading blank is skipped, and
    // a position past the text gives 0.
    const Case cases[] = {{"12/31/91", 4, 2, 31}, {"12/31/91", 1, 2, 12}, {"12/31/91", 7, 2, 91},
                          {"FE", 1, 2, 254},      {"7X", 1, 2, 7},        {"X7", 1, 2, 0},
                          {"5", 1, 1, 5},         {"0", 1, 1, 0},         {"A", 1, 1, 0},
                          {" 9", 1, 2, 9},        {"  ", 1, 2, 0},        {"27", 5, 2, 0},
                          {"1B", 1, 2, 1},        {"0D", 1, 2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(parseNumberField(c.text, c.position, c.length), c.value) << c.text << " @" << c.position;
}

TEST(KeyHelpers, NibblesAndReadKeyHoldsScanCode) {
    Harness h;
    EXPECT_EQ(nibbleOf(0x9E, true), 0x0E);
    EXPECT_EQ(nibbleOf(0x9E, false), 0x09);
    h.press({"F3", "x"});
    // An extended key reads as 0 first and as its code on the next read; pollKey leaves its
    // outputs unchanged when no key is waiting.
    EXPECT_EQ(readKey(), 0);
    EXPECT_TRUE(keyWaiting());
    EXPECT_EQ(readKey(), key::f1 + 2);
    uint8_t c = 0, scan = 0;
    bool ext = true;
    EXPECT_TRUE(pollKey(c, ext, scan));
    EXPECT_EQ(c, 'x');
    EXPECT_FALSE(ext);
    EXPECT_FALSE(pollKey(c, ext, scan));
    EXPECT_EQ(c, 'x');  // left as it was
    h.press("PgDn");
    EXPECT_TRUE(pollKey(c, ext, scan));
    EXPECT_TRUE(ext);
    EXPECT_EQ(scan, key::pageDown);
}

TEST(KeyHelpers, ScrollListLineMovesRowsAndIndex) {
    Harness h;
    setWindow(1, 5, 10, 7);
    // The text fills the window's three 10-wide rows; down scrolls the rows up, adds 1 to index
    // and blanks the bottom row, and up does the reverse.
    writeText("1111111111222222222233333");
    int index = 5;
    scrollListLine(key::down, index);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(h.text(1, 5, 10), "2222222222");
    EXPECT_EQ(h.text(1, 7, 10), "          ");
    scrollListLine(key::up, index);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(h.text(1, 5, 10), "          ");
    EXPECT_EQ(h.text(1, 6, 10), "2222222222");
    setWindow(1, 1, 80, 25);
}

TEST(Harness, EmptyScriptEndsTheTestInsteadOfHanging) {
    Harness h;
    // An empty script throws ScriptExhausted rather than blocking, with or without the clock.
    EXPECT_THROW(readKey(), ScriptExhausted);
    enableClock(true);
    EXPECT_THROW(readNumber(2), ScriptExhausted);
}

}  // namespace
}  // namespace ct
