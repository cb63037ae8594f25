/*
 * Draws and drives the bar menus and the title screen. showMenu waits for Enter or Esc while the
 * arrow keys move a highlighted bar. dispatchMainMenu then runs the chosen line's action or opens
 * a sub-menu, which loops through showMenu itself and hands the main menu's choice back on Esc.
 * Whether showMenu redraws the whole screen depends on the screen module's shared redraw flag.
 */
#include "shell/menu.h"

#include <string>

#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/session.h"

namespace ct {

namespace {

constexpr int menuItemColumn = 25;
constexpr int menuItemWidth = 32;

// For seven items, (8 - 7) / 2 + 8 - 0 = 8, so the items sit on rows 9 to 15; six items give 1 + 8
// - 1 = 8 as well.
int firstItemRow(const MenuTable& table) { return (8 - table.count()) / 2 + 8 - (table.count() % 2 == 0 ? 1 : 0); }

void writeMenuItem(const MenuTable& table, int line, bool selected) {
    setColorSlot(selected ? slotMenuSelect : slotMenu);
    std::string text(table.lines[static_cast<size_t>(line - 1)].text);
    // A fixed width lets the bar cover the whole line and overwrite a longer earlier text; longer
    // texts are cut.
    text.resize(menuItemWidth, ' ');
    writeAt(menuItemColumn, firstItemRow(table) + line, text);
}

void drawMenuFrameRows() {
    clearArea(1, 1, 80, 3);
    clearArea(1, 23, 80, 25);
    drawFrame(2, 1, 79, 3, frameDouble);
    drawFrame(2, 23, 79, 25, frameDouble);
    writeAt(4, 24, repeatChar(glyph::darkShade, 5) + repeatChar(glyph::mediumShade, 5) +
                       repeatChar(glyph::lightShade, 5));
    writeAt(63, 24, repeatChar(glyph::lightShade, 5) + repeatChar(glyph::mediumShade, 5) +
                        repeatChar(glyph::darkShade, 5));
    writeCentered(2, productTitle);
    writeAt(73, 2, "v1.0");
}

void drawMenuScreen(int choice, const MenuTable& table, std::string_view exitWord) {
    fillBackdrop(2, 176);
    setColorSlot(slotMenu);
    openPanel({.middle = table.count(), .foot = 3, .width = 33});
    writeCentered((8 - table.count()) / 2 + 6 + table.count() % 2, table.title);
    drawMenuFrameRows();
    for (int i = 1; i <= table.count(); ++i) writeMenuItem(table, i, i == choice);
    setColorSlot(slotMenu);
    int hintRow = firstItemRow(table) + table.count() + 2;
    writeCentered(hintRow, std::string(" Use ") + glyph::arrowUp + " " + glyph::arrowDown + " keys to move" +
                               repeatChar(' ', 10));
    writeCentered(hintRow + 1, " bar over choice, then press \x11\xBC");
    writeCentered(hintRow + 2, " to select. Press Esc to " + std::string(exitWord) + ". ");
    writeInSlot(47, hintRow, "highlight", slotMenuSelect);
}

void moveBar(int& choice, const MenuTable& table, int step) {
    writeMenuItem(table, choice, false);
    choice += step;
    // Wraps both ways: moving down from the last item goes to the first, and up from the first
    // goes to the last.
    if (choice > table.count()) choice = 1;
    if (choice < 1) choice = table.count();
    writeMenuItem(table, choice, true);
}

// The PC clock ticks 18.2 times a second; the title waits 100 ticks.
int64_t clockTick(const DateTime& t) {
    // Ten seconds after midnight is 10000 ms, which gives 182 ticks.
    int64_t ms = ((t.hour * 60 + t.minute) * 60 + t.second) * int64_t{1000} + t.hundredths * 10;
    return ms * 182 / 10000;
}

void waitForTitleKey() {
    int changes = 0;
    int64_t last = clockTick(platform().now());
    // Counts tick changes rather than elapsed ticks, so about 5.5 seconds pass unless a key comes
    // first; any change counts, even the drop at midnight.
    while (changes < 100 && !keyWaiting()) {
        platform().waitForKey(20);
        int64_t now = clockTick(platform().now());
        if (now != last) {
            ++changes;
            last = now;
        }
    }
    // The key that ended the wait is consumed, so it does not reach the menu.
    if (keyWaiting()) readWholeKey();
}

void runLine(Session& session, const MenuLine& line) {
    if (line.run != nullptr) line.run(session);
}

void runSubMenu(Session& session, int& choice, const MenuTable& table) {
    // The main menu's choice is kept and handed back, so the bar returns to the line that opened
    // the sub-menu.
    const int returnLine = choice;
    choice = 1;
    for (;;) {
        showMenu(choice, table, "EXIT");
        if (choice == 0) break;
        runLine(session, table.lines[static_cast<size_t>(choice - 1)]);
    }
    choice = returnLine;
}

}  // namespace

void showMenu(int& choice, const MenuTable& table, std::string_view exitWord) {
    hideCursor();
    if (choice < 1 || choice > table.count()) choice = 1;
    if (takeMenuRedraw()) drawMenuScreen(choice, table, exitWord);
    for (;;) {
        uint8_t k = readKey();
        if (k == key::enter) return;
        if (k == key::escape) {
            choice = 0;
            return;
        }
        // Extended keys arrive as a zero followed by a scan code; other ordinary keys are ignored.
        if (k != 0) continue;
        uint8_t scan = readKey();
        if (scan == key::down) moveBar(choice, table, 1);
        if (scan == key::up) moveBar(choice, table, -1);
    }
}

bool dispatchMainMenu(Session& session, const Menus& menus, int& choice) {
    // Choice 0 from Esc, or any out-of-range value, ends the main loop.
    if (choice < 1 || choice > menus.main.count()) return false;
    const MenuLine& line = menus.main.lines[static_cast<size_t>(choice - 1)];
    switch (line.opens) {
        case SubMenu::utility: runSubMenu(session, choice, menus.utility); break;
        case SubMenu::printer: runSubMenu(session, choice, menus.printer); break;
        case SubMenu::none: runLine(session, line); break;
    }
    return true;
}

void showTitle(bool wait, std::string_view title) {
    fillBackdrop(0x71, 176);
    if (colourMode()) {
        setForeground(1);
        setBackground(7);
    } else {
        setColorSlot(slotEditArea);
    }
    hideCursor();
    int length = static_cast<int>(title.size());
    // A 50-character title gives h = 28, a box from column 12 to 68; any title shorter than 40
    // characters gives 23.
    int h = length >= 40 ? length / 2 + 3 : 23;
    drawShadowBox(40 - h, 7, 40 + h, 18);
    if (!colourMode()) drawFrame(41 - h, 7, 39 + h, 18, frameSingle);
    writeCentered(8, title);
    writeCentered(10, " Version 1.0");
    if (wait) waitForTitleKey();
    showCursor();
    moveCursor(1, 25);
}

}  // namespace ct
