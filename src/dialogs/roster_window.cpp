/*
 * Shows the loaded roster in a framed window, fourteen entries at a time. showRosterWindow saves
 * screen area 1, draws the frame, key hint and column heading, and narrows the text window to the
 * list area. It then writes the first rows and either waits for Esc, when all entries fit, or
 * scrolls by one line on Up and Down. With the clock running, each key is polled on the full
 * screen and the list window is set up again afterwards. At the end the full window and the saved
 * screen are restored.
 */
#include "dialogs/roster_window.h"

#include <algorithm>
#include <array>

#include "data/roster.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

// Matches the list area: rows 6 to 19 are 14 rows.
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

// Window colour 2 is used only in colour mode and only when F10 opened the window.
int windowSlot(std::string_view tag) { return colourMode() && tag == "F10" ? slotWindow2 : slotWindow1; }

// A negative count shows no rows, and a count above capacity shows only the capacity.
int shownCount(const RosterState& roster) { return std::clamp(roster.rosterCount, 0, rosterCapacity); }

void writeListRow(const RosterState& roster, int row, int entry) {
    // Positions are relative to the narrowed list window, so column 1 is screen column 24.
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
// An extended key's character is 0.
KeyStroke pollKeyWithClock(int slot) {
    setWindow(1, 1, screenColumns, screenRows);
    uint8_t character = 0, scanCode = 0;
    bool extended = false;
    while (!pollKey(character, extended, scanCode)) {
        showClock();
        idleWait();
    }
    setWindow(listLeft, listTop, listRight, listBottom);
    setColorSlot(slot);
    return {character, scanCode};
}

// All entries fit: only Esc is taken, everything else is refused.
void waitForEscape(int slot) {
    // k starts at a blank so the loop reads at least once. Any key other than Esc only sounds a
    // refusal.
    for (uint8_t k = ' '; k != key::escape;) {
        hideCursor();
        k = clockEnabled() ? pollKeyWithClock(slot).character : upperCase(readKey());
        setColorSlot(slot);
        if (k != key::escape) playSweep(660, 770, 10, 1, 1, 1);
    }
}

// Without the clock a waiting key is taken as the scan code of the first.
uint8_t readScrollKey(int slot) {
    uint8_t k = 0;
    if (clockEnabled()) {
        KeyStroke stroke = pollKeyWithClock(slot);
        // An extended key yields its scan code, so Up and Down can be compared as scan codes in
        // both reading paths.
        k = stroke.character == 0 ? stroke.scanCode : stroke.character;
    } else {
        k = readKey();
        if (keyWaiting()) k = readKey();
    }
    setColorSlot(slot);
    return k;
}

void scrollUntilEscape(const RosterState& roster, int slot, int count) {
    // last is the entry number on the bottom row, and the top row shows entry last - 13. With 20
    // entries, six Downs bring last to 20, and a seventh Down only sounds.
    int last = listRows;
    for (uint8_t k = ' '; k != key::escape;) {
        hideCursor();
        k = readScrollKey(slot);
        if (k == key::up) {
            if (last == listRows) {
                playSweep(660, 670, 10, 1, 1, 1);
            } else {
                scrollListLine(key::up, last);
                // The freed top row gets the entry numbered last - 13 after the scroll. For
                // example, with last at 14, entry 1 goes back on top.
                writeListRow(roster, 1, last - listRows + 1);
            }
        } else if (k == key::down) {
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
    // A number outside 1 to capacity gives an empty line, which writeListRow then writes as
    // nothing.
    if (i < 1 || i > rosterCapacity) return "";
    const RosterEntry& e = roster.entries[static_cast<size_t>(i - 1)];
    std::string line =
        " " + e.name + " " + repeatChar('.', static_cast<int>(playerNameCapacity) - static_cast<int>(e.name.size()));
    line += " " + e.id;
    if (!isActive(e)) line += " *";
    return line;
}

void showRosterWindow(const RosterState& roster, std::string_view tag) {
    keepMenuImage();
    saveScreen(saveArea(1));
    showMessageBox("Loading Roster...");
    int slot = windowSlot(tag);
    drawFrameAndHint(slot, tag);
    setColorSlot(slot);
    setWindow(listLeft, listTop, listRight, listBottom);
    int count = shownCount(roster);
    int shown = std::min(count, listRows);
    for (int i = 1; i <= shown; ++i) writeListRow(roster, i, i);
    // When shown equals count, every entry is already on screen and there is nothing to scroll.
    if (shown >= count)
        waitForEscape(slot);
    else
        scrollUntilEscape(roster, slot, count);
    setWindow(1, 1, screenColumns, screenRows);
    restoreScreen(saveArea(1));
}

}  // namespace ct
