#include "dialogs/roster_window.h"

#include <algorithm>
#include <array>

#include "data/roster.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr int listRows = 14;
constexpr int listLeft = 24, listTop = 6, listRight = 59, listBottom = 19;
constexpr int hintRow = 21;

constexpr std::string_view hint = " \x18-Scroll Up   \x19-Scroll Down  Esc-EXIT ";
constexpr std::string_view columnHeading = " NAME                       NO.";

// The key names inside the hint, drawn again in the key colour.
struct HintKey {
    int column;
    std::string_view text;
};
constexpr std::array<HintKey, 3> hintKeys = {{{22, "\x18"}, {36, "\x19"}, {51, "Esc"}}};

int windowSlot(std::string_view tag) { return screenState.colourMode && tag == "F10" ? slotWindow2 : slotWindow1; }

int shownCount(const RosterState& roster) { return std::clamp(roster.rosterCount, 0, rosterCapacity); }

void writeListRow(const RosterState& roster, int row, int entry) {
    moveCursor(1, row);
    writeText(rosterLine(roster, entry));
}

void drawFrameAndHint(int slot, std::string_view tag) {
    setColorSlot(slot);
    openPanel({.middle = 15, .width = 40, .yShift = -1});
    setColorSlot(slotEditArea);
    writeCentered(hintRow, hint);
    setColorSlot(slotKeyHighlight);
    for (const auto& k : hintKeys) writeAt(k.column, hintRow, k.text);
    setColorSlot(slot);
    writeCentered(3, "ROSTER");
    writeAt(56, 3, tag);
    pickForeground(15, 15);
    writeAt(24, 5, columnHeading);
}

// With the clock running the key is polled on the whole screen so that the
// clock line can be drawn; the list window is set up again afterwards.
void pollKeyWithClock(int slot) {
    setWindow(1, 1, screenColumns, screenRows);
    while (!pollKey(keys.lastKey, keys.lastKeyExtended, keys.lastScanCode)) {
        showClock();
        idleWait();
    }
    setWindow(listLeft, listTop, listRight, listBottom);
    setColorSlot(slot);
}

// All entries fit: only Esc is taken, everything else is refused.
void waitForEscape(int slot) {
    while (keys.lastKey != key::escape) {
        hideCursor();
        if (keys.clockEnabled)
            pollKeyWithClock(slot);
        else
            keys.lastKey = upperCase(readKey());
        setColorSlot(slot);
        if (keys.lastKey != key::escape) playSweep(660, 770, 10, 1, 1, 1);
    }
}

// Without the clock a waiting key is taken as the scan code of the first.
void readScrollKey(int slot) {
    if (keys.clockEnabled) {
        pollKeyWithClock(slot);
        if (keys.lastKeyExtended) keys.lastKey = keys.lastScanCode;
    } else {
        keys.lastKey = readKey();
        if (keyWaiting()) keys.lastKey = readKey();
    }
    setColorSlot(slot);
}

void scrollUntilEscape(const RosterState& roster, int slot, int count) {
    int last = listRows;
    while (keys.lastKey != key::escape) {
        hideCursor();
        readScrollKey(slot);
        if (keys.lastKey == key::up) {
            if (last == listRows) {
                playSweep(660, 670, 10, 1, 1, 1);
            } else {
                scrollListLine(key::up, last);
                writeListRow(roster, 1, last - listRows + 1);
            }
        } else if (keys.lastKey == key::down) {
            if (last == count) {
                playSweep(660, 670, 10, 1, 1, 1);
            } else {
                scrollListLine(key::down, last);
                writeListRow(roster, listRows, last);
            }
        }
    }
}

}  // namespace

std::string rosterLine(const RosterState& roster, int i) {
    if (i < 1 || i > rosterCapacity) return "";
    const RosterEntry& e = roster.entries[static_cast<size_t>(i - 1)];
    std::string line =
        " " + e.name + " " + repeatChar('.', static_cast<int>(playerNameCapacity) - static_cast<int>(e.name.size()));
    line += " " + e.id;
    if (!isActive(e)) line += " *";
    return line;
}

void showRosterWindow(const RosterState& roster, std::string_view tag) {
    keys.lastKey = ' ';
    screenState.menuRedraw = false;
    saveScreen(screenState.screenBuffer1);
    showMessageBox("Loading Roster...");
    int slot = windowSlot(tag);
    drawFrameAndHint(slot, tag);
    setColorSlot(slot);
    setWindow(listLeft, listTop, listRight, listBottom);
    int count = shownCount(roster);
    int shown = std::min(count, listRows);
    for (int i = 1; i <= shown; ++i) writeListRow(roster, i, i);
    if (shown >= count)
        waitForEscape(slot);
    else
        scrollUntilEscape(roster, slot, count);
    setWindow(1, 1, screenColumns, screenRows);
    restoreScreen(screenState.screenBuffer1);
}

}  // namespace ct
