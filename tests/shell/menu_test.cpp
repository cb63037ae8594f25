/*
 * Drives showMenu, dispatchMainMenu and showTitle against a Harness that queues keys and records
 * cells, attributes, cursor state and elapsed time. Keys are always pressed before the call that
 * reads them, so each test sets up its whole input first. highlightedLine finds the bar by
 * scanning the menu rows for the slot-10 attribute. The tests check frame and hint geometry for
 * seven- and six-line menus, wrapping of the choice past either end, Esc giving 0, and the
 * one-time skip of the redraw after keepMenuImage. They also check the title's wait, its early end
 * on a key, and its monochrome frame.
 */
#include <gtest/gtest.h>

#include "screen/draw.h"
#include "screen/video.h"
#include "shell/menu.h"
#include "shell/screens.h"
#include "shell/session.h"
#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

// Works out the row just above the first menu line from the line count, then returns the 1-based
// index of the first line whose cell at column 25 has the bar attribute, or 0 if none does. For
// the seven-line main menu this is (8-7)/2 + 8 - 0 = 8, and for a six-line menu 1 + 8 - 1 = 8, so
// both start on row 9.
int highlightedLine(const Harness& h, const MenuTable& table) {
    int base = (8 - table.count()) / 2 + 8 - (table.count() % 2 == 0 ? 1 : 0);
    for (int i = 1; i <= table.count(); ++i)
        if (h.attr(25, base + i) == test::testSlotBytes[10]) return i;
    return 0;
}

TEST(Menu, MainMenuLayout) {
    Harness h;
    int choice = 1;
    // Enter is queued first, so showMenu returns at once with the starting choice kept, and the
    // checks below read what it drew.
    h.press("Enter");
    showMenu(choice, programMenus().main, "QUIT");
    EXPECT_EQ(choice, 1);
    // Frame corners and the two divider rows for a seven-line menu; the printer test finds the
    // same pieces one row higher for six lines.
    EXPECT_EQ(h.ch(24, 6), 0xC9);
    EXPECT_EQ(h.ch(57, 20), 0xBC);
    EXPECT_EQ(h.ch(24, 8), 0xCC);
    EXPECT_EQ(h.ch(24, 16), 0xCC);
    EXPECT_EQ(h.find(7, "MAIN MENU"), 36);
    EXPECT_EQ(h.text(25, 9, 32), " Enter Match Statistics         ");
    EXPECT_EQ(h.text(25, 15, 13), " Printer Menu");
    // Column 56 still has the bar attribute, so the bar covers the full 32-column line from column
    // 25.
    EXPECT_EQ(h.attr(56, 9), test::testSlotBytes[10]);
    EXPECT_EQ(h.attr(25, 10), test::testSlotBytes[9]);
    EXPECT_EQ(h.find(17, " Use \x18 \x19 keys to move"), 25);
    EXPECT_EQ(h.text(47, 17, 9), "highlight");
    EXPECT_EQ(h.attr(47, 17), test::testSlotBytes[10]);
    EXPECT_NE(h.find(18, " bar over choice, then press \x11\xBC"), 0);
    EXPECT_NE(h.find(19, " to select. Press Esc to QUIT. "), 0);
    EXPECT_EQ(h.find(2, productTitle.data()), 16);
    EXPECT_EQ(h.text(73, 2, 4), "v1.0");
    EXPECT_EQ(h.text(4, 24, 15), "\xB2\xB2\xB2\xB2\xB2\xB1\xB1\xB1\xB1\xB1\xB0\xB0\xB0\xB0\xB0");
    EXPECT_EQ(h.ch(2, 1), 0xC9);
    EXPECT_EQ(h.ch(79, 25), 0xBC);
    // The menu leaves the cursor hidden, unlike the title screen.
    EXPECT_FALSE(h.cursorVisible());
}

TEST(Menu, MonochromeAttributes) {
    // With the harness built from 5, the slots come out as the fixed attributes below rather than
    // testSlotBytes.
    Harness h(5);
    int choice = 2;
    h.press("Enter");
    showMenu(choice, programMenus().utility, "EXIT");
    EXPECT_EQ(h.ch(10, 12), 177);  // backdrop shade is the medium one
    EXPECT_EQ(h.attr(1, 12), 0x0F);
    EXPECT_EQ(h.attr(25, 9), 0x70);   // slot 9
    EXPECT_EQ(h.attr(25, 10), 0x07);  // slot 10: the bar
    EXPECT_EQ(h.attr(47, 17), 0x07);
    // The word passed as the last argument is what the Esc hint names.
    EXPECT_NE(h.find(19, "Press Esc to EXIT. "), 0);
}

// Esc returns 0 in choice; with six lines the frame, divider and hint block all sit one row higher
// than in the main menu.
TEST(Menu, PrinterMenuHintsOneRowHigher) {
    Harness h;
    int choice = 1;
    h.press("Esc");
    showMenu(choice, programMenus().printer, "EXIT");
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(h.ch(57, 19), 0xBC);
    EXPECT_EQ(h.ch(24, 15), 0xCC);
    EXPECT_NE(h.find(16, " Use "), 0);
    EXPECT_NE(h.find(18, "Press Esc to EXIT. "), 0);
    EXPECT_EQ(h.text(25, 9, 28), " Print Year-to-Date Records ");
    EXPECT_EQ(h.text(25, 14, 13), " Print Roster");
}

// Down from 7 wraps to 1; from 1, Up goes to 7 and a second Up to 6, with the stray x ignored; Up
// from 1 in the six-line printer menu wraps to 6.
TEST(Menu, BarWrapsBothWays) {
    Harness h;
    int choice = 7;
    h.press({"Down", "Enter"});
    showMenu(choice, programMenus().main, "QUIT");
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(highlightedLine(h, programMenus().main), 1);
    h.press({"Up", "Up", "x", "Enter"});
    showMenu(choice, programMenus().main, "QUIT");
    EXPECT_EQ(choice, 6);
    choice = 1;
    h.press({"Up", "Enter"});
    showMenu(choice, programMenus().printer, "EXIT");
    EXPECT_EQ(choice, 6);
}

TEST(Menu, RedrawOnlyWhenFlagged) {
    Harness h;
    int choice = 2;
    h.press("Enter");
    showMenu(choice, programMenus().main, "QUIT");
    // The whole screen is wiped, so any text found afterwards must have been drawn again.
    clearArea(1, 1, 80, 25);
    // keepMenuImage makes only the next showMenu skip drawing; after it, menuRedrawWanted is true
    // and the third call draws again.
    keepMenuImage();
    h.press("Enter");
    showMenu(choice, programMenus().main, "QUIT");
    EXPECT_EQ(h.find(7, "MAIN MENU"), 0);
    EXPECT_TRUE(menuRedrawWanted());
    h.press("Enter");
    showMenu(choice, programMenus().main, "QUIT");
    EXPECT_NE(h.find(7, "MAIN MENU"), 0);
}

TEST(Menu, EscInUtilityMenuReturnsWithUtilityHighlighted) {
    Harness h;
    int choice = 6;
    // Static so that the captureless lambda can reach it; it is reset because a static keeps its
    // value across test runs.
    static int used = 0;
    used = 0;
    Menus menus = programMenus();
    menus.utility.lines[3].run = [](Session&) { ++used; };
    Session session;
    h.press({"Down", "Down", "Down", "Enter", "Esc"});
    // Choice 6 opens the utility menu, where the three Downs and Enter run the replaced lines[3]
    // once, and Esc comes back; dispatchMainMenu returns true and leaves choice at 6.
    EXPECT_TRUE(dispatchMainMenu(session, menus, choice));
    EXPECT_EQ(used, 1);
    EXPECT_EQ(choice, 6);
    h.press("Enter");
    showMenu(choice, menus.main, "QUIT");
    EXPECT_EQ(highlightedLine(h, menus.main), 6);
    choice = 0;
    // A choice of 0, the value Esc leaves, makes dispatchMainMenu return false.
    EXPECT_FALSE(dispatchMainMenu(session, menus, choice));
}

TEST(Title, GeometryAndWaitOfAboutFiveAndAHalfSeconds) {
    Harness h;
    showTitle(true, productTitle);
    // With no key queued, the title waits its full time, between 5400 and 5600 on the machine
    // clock.
    EXPECT_GE(h.machine.elapsed(), 5400);
    EXPECT_LE(h.machine.elapsed(), 5600);
    EXPECT_EQ(h.find(8, productTitle.data()), 16);
    EXPECT_EQ(h.find(10, " Version 1.0"), 34);
    EXPECT_EQ(h.ch(13, 7), ' ');  // h = 27: box from column 13 to 67
    EXPECT_EQ(h.ch(12, 7), 176);
    EXPECT_EQ(h.ch(67, 18), ' ');
    EXPECT_EQ(h.ch(68, 18), 176);
    EXPECT_EQ(h.attr(30, 12), 0x71);
    EXPECT_EQ(h.attr(69, 19), 0x08);  // shadow over blue on light grey
    EXPECT_EQ(h.attr(14, 19), 0x71);
    // The title leaves the cursor visible on row 25.
    EXPECT_EQ(h.cursorRow(), 25);
    EXPECT_TRUE(h.cursorVisible());
}

TEST(Title, KeyEndsWaitAndIsConsumed) {
    Harness h;
    // A key after 1000 ends the wait before 1200; only F3 is consumed, so x is still pending.
    h.pause(1000).press({"F3", "x"});
    showTitle(true, productTitle);
    EXPECT_LT(h.machine.elapsed(), 1200);
    EXPECT_EQ(h.machine.pendingKeys(), 1u);
}

TEST(Title, MonochromeHasSingleFrame) {
    Harness h(5);
    showTitle(false, "SHORT");
    // Called with false, the frame uses other corner characters than the colour box.
    EXPECT_EQ(h.ch(18, 7), 0xDA);  // h = 23 for a short title
    EXPECT_EQ(h.ch(62, 18), 0xD9);
    EXPECT_EQ(h.attr(30, 10), 0x70);
}

}  // namespace
}  // namespace ct
