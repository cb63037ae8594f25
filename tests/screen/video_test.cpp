/*
 * Checks the video layer: the adapter kind picks colour or monochrome and the cursor shape, colour
 * slots map to attribute bytes, and the text window wraps, scrolls, inserts and deletes lines,
 * while screens can be saved and their cells read. Cursor positions are relative to the current
 * window.
 */
#include <gtest/gtest.h>

#include "screen/draw.h"
#include "screen/video.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

struct AdapterCase {
    int kind;
    bool colour;
    int cursorStart, cursorEnd;
};

TEST(Video, AdapterKindsGiveModeAndCursor) {
    const AdapterCase cases[] = {
        {6, true, 12, 13}, {2, true, 6, 7}, {4, true, 6, 7}, {1, false, 12, 13}, {5, false, 12, 13}, {8, true, 12, 13},
    };
    for (const auto& c : cases) {
        Harness h(c.kind);
        EXPECT_EQ(colourMode(), c.colour) << c.kind;
        showCursor();
        EXPECT_EQ(h.machine.video().cursorStart, c.cursorStart) << c.kind;
        EXPECT_EQ(h.machine.video().cursorEnd, c.cursorEnd) << c.kind;
        hideCursor();
        EXPECT_EQ(h.machine.video().cursorStart, 0x20);
        EXPECT_FALSE(h.cursorVisible());
    }
}

TEST(Video, MonochromeSlotsAndColourBytes) {
    Harness h(5);
    setColorSlot(4);
    EXPECT_EQ(textAttribute(), 0x07);
    setColorSlot(9);
    EXPECT_EQ(textAttribute(), 0x70);
    setColorSlot(11);  // out of range leaves the colour as it was
    EXPECT_EQ(textAttribute(), 0x70);
    // A foreground above 15 carries the blink bit: 0x9E splits into foreground 14 + 16 = 30 and
    // background 9, and joins back unchanged.
    SlotColour c = slotColourFromByte(0x9E);
    EXPECT_EQ(c.foreground, 30);
    EXPECT_EQ(c.background, 9);
    EXPECT_EQ(slotColourToByte(c), 0x9E);
}

TEST(Video, ForegroundBlinkAndBackgroundBits) {
    Harness h;
    setTextAttribute(0x17);
    // From 0x17, foreground 30 sets 0x80 and 0x0E, giving 0x9E; background 9 leaves that as it is,
    // and foreground 4 clears the blink, giving 0x14.
    setForeground(30);
    EXPECT_EQ(textAttribute(), 0x9E);
    setBackground(9);
    EXPECT_EQ(textAttribute(), 0x9E);
    setForeground(4);
    EXPECT_EQ(textAttribute(), 0x14);
    setBackground(0);
    EXPECT_EQ(textAttribute(), 0x04);
}

TEST(Video, WindowWrapAndScroll) {
    Harness h;
    setWindow(11, 3, 15, 5);
    // Filling the last cell moves the cursor below the window, which scrolls.
    writeText("ABCDEFGHIJKLMNOPQRST");
    // The window holds 15 cells: the first scroll drops ABCDE, then PQRST fills the bottom row and
    // scrolls once more.
    EXPECT_EQ(h.text(11, 3, 5), "KLMNO");
    EXPECT_EQ(h.text(11, 4, 5), "PQRST");
    EXPECT_EQ(h.text(11, 5, 5), "     ");
    EXPECT_EQ(h.text(10, 3, 1), " ");
    EXPECT_EQ(h.text(16, 3, 1), " ");
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(cursorRow(), 3);
    moveCursor(6, 1);  // outside the window: ignored
    EXPECT_EQ(cursorColumn(), 1);
    setWindow(70, 1, 81, 25);  // reaches outside: ignored
    EXPECT_EQ(currentWindow().left, 11);
    setWindow(1, 1, 80, 25);
}

TEST(Video, InsertAndDeleteLineInWindow) {
    Harness h;
    setWindow(11, 3, 15, 5);
    writeText("AAAAABBBBBCCCC");
    moveCursor(1, 2);
    // Inserting at window row 2 pushes B down and C out; deleting row 1 pulls the rest up and
    // blanks the bottom row.
    insertLine();
    EXPECT_EQ(h.text(11, 3, 5), "AAAAA");
    EXPECT_EQ(h.text(11, 4, 5), "     ");
    EXPECT_EQ(h.text(11, 5, 5), "BBBBB");
    moveCursor(1, 1);
    deleteLine();
    EXPECT_EQ(h.text(11, 3, 5), "     ");
    EXPECT_EQ(h.text(11, 4, 5), "BBBBB");
    EXPECT_EQ(h.text(11, 5, 5), "     ");
    EXPECT_EQ(h.text(16, 4, 1), " ");
}

TEST(Video, SaveRestoreAndReadCell) {
    Harness h;
    writeAt(5, 5, "X");
    ScreenBuffer saved;
    saveScreen(saved);
    clearArea(1, 1, 80, 25);
    EXPECT_EQ(h.ch(5, 5), ' ');
    restoreScreen(saved);
    uint8_t c = 0, a = 0;
    readScreenCell(5, 5, c, a);
    EXPECT_EQ(c, 'X');
    EXPECT_EQ(a, 0x07);
}

}  // namespace
}  // namespace ct
