/*
 * Shows a scrollable page of text lines under fixed headings, and can let the user pick one line
 * for a box score. pickFromList draws the page, then reads keys. An extended key moves currentLine
 * or the horizontal offset through changePosition and redraws the page. Ctrl-B, when offered,
 * switches to selecting, which redraws with the top row highlighted. Enter while selecting returns
 * true, and the pick is currentLine. Escape, or an empty list, returns false. PickerState carries
 * the position between calls, and its body lines count from 1.
 */
#include "dialogs/list_picker.h"

#include <algorithm>

#include "base/text.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr int pageLeft = 3, pageTop = 4, pageRight = 78, pageBottom = 22;
constexpr int shownWidth = 75;
constexpr int indicatorRow = 24;
constexpr int rightmostOffset = 100;  // Right stops once the offset has passed it
constexpr int sideStep = 8;
constexpr uint8_t blinkBit = 0x80;

constexpr std::string_view plainHint = "Home  End  PgUp  PgDn  \x18 \x19 \x1b \x1a   Esc-Exit";
constexpr std::string_view boxScoreHint = "Home End  PgUp PgDn  \x18 \x19 \x1b \x1a  CtrlB-Box Score  Esc-Exit";
constexpr std::string_view selectHint = "Home End  PgUp PgDn  \x18\x19\x1b\x1a  \x11\xbc to select   Esc-Exit";
constexpr std::string_view selectTitle = "Select DATE and SCHOOL for Box Score to generate";
constexpr int hintShift = 10;

// Joins the caller's bottom frame between the indicator and the hint.
struct FrameJoin {
    int row;
    char piece;
};
constexpr FrameJoin frameJoins[] = {{23, '\xCB'}, {24, '\xBA'}, {25, '\xCA'}};
constexpr int frameJoinColumn = 20;

// The part of a line shown at the horizontal offset; short lines show less.
std::string_view shownPart(const PickerState& picker, std::string_view line) {
    // Offset 1 shows from the first character and offset 9 from the ninth. Offsets below 1 count
    // as 1.
    size_t from = static_cast<size_t>(std::max(picker.offset, 1) - 1);
    if (from >= line.size()) return {};
    return line.substr(from, shownWidth);
}

int pagesOf(int line, int rows) { return line / rows + (line % rows != 0 ? 1 : 0); }

void changePosition(PickerState& picker, uint8_t scanCode, int rows, int count) {
    int& line = picker.currentLine;
    int& offset = picker.offset;
    switch (scanCode) {
        case key::right:
            // From 1 the offset steps 9, 17 and on to 97. Since 97 is still under 100 it goes on
            // to 105, and there it stops.
            if (offset < rightmostOffset) offset += sideStep;
            break;
        case key::left:
            // From 9 or from 5 the offset lands on 1.
            if (offset != 1) offset = std::max(1, offset - sideStep);
            break;
        case key::up:
            if (line != 1) --line;
            break;
        case key::down:
            if (line < count) ++line;
            break;
        case key::pageDown:
            if (line + rows <= count) line += rows;
            break;
        case key::pageUp:
            if (line - rows >= 1) line -= rows;
            break;
        case key::home:
            // Home resets the horizontal offset as well as the line.
            line = offset = 1;
            break;
        case key::end:
            if (count > rows) line = count - rows + 1;
            break;
        default:
            break;
    }
}

void drawPickerPage(const PickerState& picker, int rows, int count, int slot, bool highlight) {
    // A monochrome screen always uses slotWindow1.
    int pageSlot = colourMode() ? slot : slotWindow1;
    setColorSlot(pageSlot);
    pickForeground(15, 15);
    setWindow(pageLeft, pageTop, pageRight, pageBottom);
    clearWindow();
    for (const auto& heading : picker.headings) {
        writeText(shownPart(picker, heading));
        newLine();
    }
    setColorSlot(pageSlot);
    uint8_t a = textAttribute();
    int first = picker.currentLine;
    int lastRow = first + rows - 1;
    for (int i = first; i <= lastRow; ++i) {
        // Only the top row gets the blink bit flipped. Every other row gets the plain attribute
        // back.
        if (highlight) setTextAttribute(i == first ? static_cast<uint8_t>(a ^ blinkBit) : a);
        // Rows past the last line stay blank from clearWindow.
        if (i > count) continue;
        writeText(shownPart(picker, pickerLine(picker, i)));
        if (i != lastRow) newLine();
    }
    setWindow(1, 1, screenColumns, screenRows);
    // The highlight may have changed the attribute, so the saved one is put back.
    setTextAttribute(a);
}

void startSelecting(const PickerState& picker, int rows, int count, int slot) {
    clearArea(3, 2, 77, 2);
    clearArea(21, indicatorRow, 77, indicatorRow);
    writeCenteredShifted(indicatorRow, selectHint, hintShift);
    writeCentered(2, selectTitle);
    playTone(1200);
    drawPickerPage(picker, rows, count, slot, true);
}

void showNoData() {
    writeCentered(13, "-- No Data available --");
    writeCentered(indicatorRow, "Press any key");
    readWholeKey();
}

void drawPickerFrame(const PickerState& picker, int count, int rows, BoxScoreOffer offer) {
    showPageIndicator(picker.currentLine, count, rows);
    for (const auto& j : frameJoins) writeAt(frameJoinColumn, j.row, std::string_view(&j.piece, 1));
    writeCenteredShifted(indicatorRow, offer == BoxScoreOffer::yes ? boxScoreHint : plainHint, hintShift);
}

}  // namespace

std::string_view pickerLine(const PickerState& picker, int line) {
    // A line number outside the body gives an empty view, which draws as a blank row.
    if (line < 1 || static_cast<size_t>(line) > picker.body.size()) return {};
    return picker.body[static_cast<size_t>(line - 1)];
}

void showPageIndicator(int current, int count, int rows) {
    // Clamping rows to at least 1 keeps pagesOf from dividing by zero.
    rows = std::max(rows, 1);
    writeAt(5, indicatorRow, "Page    of");
    std::string page = std::to_string(pagesOf(current, rows));
    writeAt(10, indicatorRow, rightAligned(page, 2));
    writeAt(16, indicatorRow, std::to_string(pagesOf(count, rows)));
}

bool pickFromList(PickerState& picker, int rows, int count, int slot, BoxScoreOffer offer) {
    drawPickerPage(picker, rows, count, slot, false);
    // The page is drawn before the check, so the headings stay above the no-data note.
    if (count <= 0) {
        showNoData();
        return false;
    }
    drawPickerFrame(picker, count, rows, offer);
    bool selecting = false;
    // k starts at a blank only so the loop is entered.
    for (uint8_t k = ' '; k != key::escape;) {
        k = readKey();
        // A key that has another one waiting behind it is taken as extended.
        if (keyWaiting()) {
            k = readKey();
            changePosition(picker, k, rows, count);
            drawPickerPage(picker, rows, count, slot, selecting);
            showPageIndicator(picker.currentLine, count, rows);
        } else if (k == key::ctrlB && offer == BoxScoreOffer::yes && !selecting) {
            selecting = true;
            startSelecting(picker, rows, count, slot);
        } else if (k == key::enter && selecting) {
            // The selected line is picker.currentLine, which is the highlighted top row.
            return true;
        }
    }
    return false;
}

}  // namespace ct
