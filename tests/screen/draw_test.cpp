/*
 * Checks the drawing helpers by the characters and attribute bytes they leave on the harness
 * screen: centred text, message boxes and panels with their frames and shadows, backdrops, frames,
 * padded text and input fields. Each test builds its own Harness, draws through the global calls,
 * and reads cells back by 1-based column and row.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

// Centred text starts at 40 minus half its length, rounded down: ROSTER starts at 37, 39 x's start
// at 40 - 19 = 21, an empty text leaves the cursor at 40, and a shift of 1 moves HELP from 38 to
// 39.
TEST(Centring, WriteCenteredAndShifted) {
    Harness h;
    writeCentered(3, "ROSTER");
    EXPECT_EQ(h.text(37, 3, 6), "ROSTER");
    writeCentered(4, std::string(39, 'x'));
    EXPECT_EQ(h.find(4, "x"), 21);
    writeCentered(5, "");
    EXPECT_EQ(h.cursorColumn(), 40);
    writeCenteredShifted(6, "HELP", 1);
    EXPECT_EQ(h.find(6, "HELP"), 39);
}

// Seventeen characters start at 40 - 8 = 32; the box colour spans columns 28-52 and rows 11-15,
// with the frame one column inside it.
TEST(MessageBox, GeometryOfSeventeenCharacterText) {
    Harness h;
    fillBackdrop(2, 176);
    showMessageBox("Loading Roster...");
    EXPECT_EQ(h.find(13, "Loading Roster..."), 32);
    const uint8_t boxAttr = 0x71;  // slot 8 of the test colours
    EXPECT_EQ(h.attr(28, 11), boxAttr);
    EXPECT_EQ(h.ch(28, 12), ' ');
    EXPECT_EQ(h.attr(52, 15), boxAttr);
    EXPECT_EQ(h.ch(29, 11), 0xDA);  // single frame from column 29
    EXPECT_EQ(h.ch(51, 15), 0xD9);
    EXPECT_EQ(h.ch(30, 11), 0xC4);
    EXPECT_EQ(h.ch(29, 13), 0xB3);
    // Shadow: row 16 from column 30 to 54, columns 53-54 from row 12 to 15.
    EXPECT_EQ(h.attr(29, 16), 0x17);
    // 0x01 is what shadowForeground gives for the 0x17 backdrop in colour mode; the cells just
    // past either end keep the backdrop.
    for (int c = 30; c <= 54; ++c) EXPECT_EQ(h.attr(c, 16), 0x01) << c;
    EXPECT_EQ(h.attr(55, 16), 0x17);
    for (int r = 12; r <= 15; ++r) {
        EXPECT_EQ(h.attr(53, r), 0x01);
        EXPECT_EQ(h.attr(54, r), 0x01);
    }
    EXPECT_EQ(h.attr(53, 11), 0x17);
    EXPECT_EQ(h.ch(54, 14), 176);  // the characters under the shadow stay
    EXPECT_FALSE(h.cursorVisible());
}

// Rows centre on row 13 with a height of middle + 6, so 3-23, which yShift lifts to 2-22; the
// frame spans 40 minus to 40 plus half the width, with one blank column on each side that is
// reported as left and right.
TEST(Panel, TallPanelWithShadowAndShift) {
    Harness h;
    fillBackdrop(2, 176);
    setColorSlot(slotMenu);
    PanelGeometry g = openPanel({.middle = 15, .width = 40, .yShift = -1});
    EXPECT_EQ(g.left, 19);
    EXPECT_EQ(g.right, 61);
    EXPECT_EQ(h.ch(20, 2), 0xC9);
    EXPECT_EQ(h.ch(60, 2), 0xBB);
    EXPECT_EQ(h.ch(20, 22), 0xC8);
    EXPECT_EQ(h.ch(60, 22), 0xBC);
    for (int r : {4, 20}) {
        EXPECT_EQ(h.ch(20, r), 0xCC);
        EXPECT_EQ(h.ch(60, r), 0xB9);
        EXPECT_EQ(h.text(21, r, 39), std::string(39, '\xCD'));
    }
    EXPECT_EQ(h.ch(19, 10), ' ');
    EXPECT_EQ(h.ch(61, 10), ' ');
    EXPECT_EQ(h.ch(18, 10), 176);
    // The shadow sits one row below and two columns right of those blank edges: row 23 from column
    // 21, and columns 62-63 from row 3.
    EXPECT_EQ(h.attr(21, 23), 0x01);
    EXPECT_EQ(h.attr(63, 23), 0x01);
    EXPECT_EQ(h.attr(64, 23), 0x17);
    EXPECT_EQ(h.attr(62, 3), 0x01);
    EXPECT_EQ(h.attr(63, 22), 0x01);
    EXPECT_EQ(h.attr(62, 2), 0x17);
}

// With middle 3 the same rule gives nine rows, 9-17, and width 20 puts the frame at columns 30-50.
TEST(Panel, SmallPanelRows) {
    Harness h;
    PanelGeometry g = openPanel({.middle = 3, .width = 20});
    EXPECT_EQ(g.top, 9);
    EXPECT_EQ(g.bottom, 17);
    EXPECT_EQ(h.ch(30, 9), 0xC9);
    EXPECT_EQ(h.ch(50, 17), 0xBC);
    EXPECT_EQ(h.ch(30, 11), 0xCC);
    EXPECT_EQ(h.ch(50, 15), 0xB9);
}

struct ShadowCase {
    uint8_t under;
    bool colour;
    uint8_t foreground;
};

// In monochrome every case comes out 0x00 or 0x07; colour mode gives other values as well, such as
// 0x08 over 0x00.
TEST(Shadow, ForegroundTable) {
    const ShadowCase cases[] = {
        {0x17, true, 0x01}, {0x70, true, 0x08},  {0x7F, true, 0x07},  {0x0F, true, 0x07},
        {0x07, true, 0x00}, {0x00, true, 0x08},  {0x70, false, 0x00}, {0x7F, false, 0x07},
        {0x0F, false, 0x07}, {0x07, false, 0x00}, {0x00, false, 0x00}, {0x1F, false, 0x07},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shadowForeground(c.under, c.colour), c.foreground)
            << std::hex << int(c.under) << (c.colour ? " colour" : " mono");
}

// Kind 5 is monochrome: every cell gets 177 in 0x0F, not the 176 that was asked for.
TEST(Backdrop, MonochromeUsesMediumShadeBrightWhite) {
    Harness h(5);
    EXPECT_FALSE(colourMode());
    fillBackdrop(2, 176);
    for (int r : {1, 13, 25})
        for (int c : {1, 40, 80}) {
            EXPECT_EQ(h.ch(c, r), 177);
            EXPECT_EQ(h.attr(c, r), 0x0F);
        }
}

TEST(Backdrop, SlotTwoColoursInColourMode) {
    Harness h;
    fillBackdrop(2, 176);
    EXPECT_EQ(h.attr(1, 1), 0x17);
    fillBackdrop(0x71, 176);
    EXPECT_EQ(h.attr(80, 25), 0x71);
}

// Columns 1 and 80 are black blanks, and each pair of columns between them shares a colour.
TEST(Backdrop, CheckerPatternWithBlackEdges) {
    Harness h;
    fillCheckerBackdrop(178);
    // x div 2 + y odd: bright white on grey; even: black on black.
    EXPECT_EQ(h.attr(2, 1), 0x00);  // 1 + 1 even
    EXPECT_EQ(h.attr(3, 1), 0x00);
    EXPECT_EQ(h.attr(4, 1), 0x7F);  // 2 + 1 odd
    EXPECT_EQ(h.attr(5, 1), 0x7F);
    EXPECT_EQ(h.attr(4, 2), 0x00);
    EXPECT_EQ(h.ch(4, 2), 178);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(h.ch(1, r), ' ');
        EXPECT_EQ(h.attr(1, r), 0x00);
        EXPECT_EQ(h.attr(80, r), 0x00);
    }
}

TEST(Frame, StylesAndUntouchedInside) {
    Harness h;
    writeAt(11, 6, "inside");
    drawFrame(10, 5, 20, 8, frameDouble);
    EXPECT_EQ(h.ch(10, 5), 0xC9);
    EXPECT_EQ(h.ch(15, 8), 0xCD);
    EXPECT_EQ(h.ch(20, 6), 0xBA);
    EXPECT_EQ(h.text(11, 6, 6), "inside");
    drawFrame(30, 5, 40, 8, frameSingle);
    EXPECT_EQ(h.ch(40, 8), 0xD9);
    std::string before = h.dump();
    // Style 2 draws nothing at all, so the dump stays the same.
    drawFrame(50, 5, 60, 8, 2);
    EXPECT_EQ(h.dump(), before);
}

TEST(TextHelpers, DigitsRepeatAndTrim) {
    Harness h;
    moveCursor(1, 1);
    // A single digit gets a leading zero and the cursor moves on, so two calls give 0712.
    writeTwoDigits(7);
    writeTwoDigits(12);
    EXPECT_EQ(h.text(1, 1, 4), "0712");
    EXPECT_EQ(repeatChar('-', 3), "---");
    EXPECT_EQ(repeatChar('-', 0), "");
    EXPECT_EQ(trimTrailingBlanks("AB  "), "AB");
    EXPECT_EQ(trimTrailingBlanks("   "), "");
}

// A text longer than its width stays whole: figures are never cut.
TEST(TextHelpers, AlignedToAWidth) {
    EXPECT_EQ(leftAligned("AB", 4), "AB  ");
    EXPECT_EQ(rightAligned("7", 3), "  7");
    EXPECT_EQ(rightAligned("1234", 3), "1234");
    std::string row = "|";
    // The appends pad to the width and add to the row; 12345 in a width of 2 goes in whole.
    appendRightAligned(row, "42", 4);
    appendLeftAligned(row, "9", 3);
    appendRightAligned(row, "12345", 2);
    EXPECT_EQ(row, "|  429  12345");
}

TEST(InputField, ClearInSlotZeroKeepsAttribute) {
    Harness h;
    setColorSlot(slotWindow1);
    uint8_t before = textAttribute();
    // Only columns 10-14 take the slot's 0x1F; the cursor returns to column 10 and the text
    // attribute is restored.
    clearInputField(10, 4, 5);
    EXPECT_EQ(h.attr(10, 4), 0x1F);
    EXPECT_EQ(h.attr(14, 4), 0x1F);
    EXPECT_EQ(h.attr(15, 4), 0x07);
    EXPECT_EQ(h.cursorColumn(), 10);
    EXPECT_EQ(textAttribute(), before);
    blankCells(2);
    EXPECT_EQ(h.cursorColumn(), 12);
    EXPECT_EQ(textAttribute(), before);
}

}  // namespace
}  // namespace ct
