/*
 * Draws the tally's one-line editor and its pop-up windows. editLine redraws its field through
 * showLine after each key and returns the key that ended the edit, with the text left as typed.
 * askLetter and showNote open their window through openWindow, which saves screen area 3 first.
 * Once answered, they restore that same area, so each window has to close before another one uses
 * area 3.
 */
#include "live/live_line.h"

#include <algorithm>

#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

// The window is as wide as the longest line, at least 20, plus 4 columns around it. Lines of 10
// and 30 characters give 34.
int widest(const std::vector<std::string>& lines) {
    size_t w = 20;
    for (const auto& l : lines) w = std::max(w, l.size());
    return static_cast<int>(w) + 4;
}

// The window of the lines, the last one standing in the foot.
void openWindow(const std::vector<std::string>& lines) {
    saveScreen(saveArea(3));
    setColorSlot(slotWindow2);
    // With n lines, the middle holds the first n-1 and the foot holds the last. A single line
    // still gets a middle of one row. Three lines land on rows top+3, top+4 and top+6, under the
    // title on top+1.
    const int middle = std::max(static_cast<int>(lines.size()) - 1, 1);
    const PanelGeometry g = openPanel({.head = 1, .middle = middle, .foot = 1, .width = widest(lines)});
    writeAt(g.left + 3, g.top + 1, "COURTSIDE TALLY");
    for (size_t i = 0; i + 1 < lines.size(); ++i) writeAt(g.left + 3, g.top + 3 + static_cast<int>(i), lines[i]);
    if (!lines.empty()) writeAt(g.left + 3, g.top + middle + 4, lines.back());
    hideCursor();
}

}  // namespace

void refusalSound() { playSweep(120, 125, 1, 2, 1, 50); }

void showLine(const std::string& text, const LineField& field) {
    setColorSlot(slotEditArea);
    // Blanks pad the text to the field width, so a shorter text wipes out what a longer one left
    // behind. The cursor then stands just after the last character.
    writeAt(field.column, field.row, text + repeatChar(' ', field.width - static_cast<int>(text.size())));
    moveCursor(field.column + static_cast<int>(text.size()), field.row);
}

LineEnd editLine(std::string& text, const LineField& field) {
    showLine(text, field);
    showCursor();
    for (;;) {
        // Upper case, as the entry screen takes its keys.
        const uint8_t c = upperCase(readKey());
        // A zero key is an extended key, and its scan code comes from the next read.
        if (c == 0) return {LineEnd::functionKey, readKey()};
        if (c == key::enter) return {LineEnd::enter};
        if (c == key::escape) return {LineEnd::escape};
        if (c == key::backspace) {
            // Backspace on an empty line ends the edit rather than being refused.
            if (text.empty()) return {LineEnd::emptyBackspace};
            text.pop_back();
        } else if (static_cast<int>(text.size()) < field.width && field.accepts(c)) {
            text += static_cast<char>(c);
        } else {
            refusalSound();
        }
        showLine(text, field);
    }
}

uint8_t askLetter(const std::vector<std::string>& lines, std::string_view letters) {
    openWindow(lines);
    uint8_t answer = 0;
    for (;;) {
        const uint8_t c = readWholeKey();
        // Esc leaves answer at 0, and 0 is returned. Any letter not in the list is cleared and
        // ignored.
        if (c == key::escape) break;
        answer = upperCase(c);
        if (answer != 0 && letters.find(static_cast<char>(answer)) != std::string_view::npos) break;
        answer = 0;
    }
    restoreScreen(saveArea(3));
    return answer;
}

bool askYesNo(const std::vector<std::string>& lines) { return askLetter(lines, "YN") == 'Y'; }

void showNote(const std::vector<std::string>& lines) {
    openWindow(lines);
    readWholeKey();
    restoreScreen(saveArea(3));
}

}  // namespace ct
