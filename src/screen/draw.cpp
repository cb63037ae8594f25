/*
 * Draws the text-mode building blocks on top of the video layer: cleared areas, drop shadows,
 * frames, framed panels, message boxes and centred text, all in 1-based screen columns and rows.
 * clearArea narrows the window only for the clear and then restores the full screen, so later
 * writes are not clipped by it. Helpers that change colours for their own drawing, such as
 * drawShadowBox and blankCells, remember the text attribute and put it back. The backdrops build a
 * whole screen image in save area 1 and show it with restoreScreen, overwriting whatever that area
 * held.
 */
#include "screen/draw.h"

#include "platform/platform.h"
#include "screen/video.h"

namespace ct {

namespace {

struct FramePieces {
    char horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};
// Indexed by FrameStyle: row 0 double lines, row 1 single; drawFrame rejects other styles before
// indexing.
constexpr FramePieces framePieces[2] = {
    {'\xCD', '\xBA', '\xC9', '\xBB', '\xC8', '\xBC'},
    {'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9'},
};

// Keeps the cell's character and recolours it with the shadow foreground; the background comes
// from drawShadowBox's setBackground(0).
void shadeCell(int column, int row) {
    uint8_t ch = 0, attr = 0;
    readScreenCell(column, row, ch, attr);
    setForeground(shadowForeground(attr, colourMode()));
    writeAt(column, row, std::string(1, static_cast<char>(ch)));
}

void putChar(int column, int row, char ch) { writeAt(column, row, std::string_view(&ch, 1)); }

}  // namespace

// The high nibble is the background, the low the foreground. In colour, attribute 0x17 (b 1, f 7)
// gives 1 and 0x1E (f 14) gives 7; a grey background under a non-white foreground, or black on
// black, gives 8. Monochrome yields only 0 or 7.
uint8_t shadowForeground(uint8_t attribute, bool colourMode) {
    int b = attribute / 16;
    int f = attribute % 16;
    if (colourMode) {
        if ((b == 7 && f != 15) || (b == 0 && f == 0)) return 8;
        if (f >= 1 && f <= 7) return static_cast<uint8_t>(b);
        return 7;
    }
    if ((b == 7 && f != 15) || (b == 0 && (f == 0 || f == 7))) return 0;
    return 7;
}

void clearArea(int left, int top, int right, int bottom) {
    setWindow(left, top, right, bottom);
    clearWindow();
    setWindow(1, 1, screenColumns, screenRows);
}

// The shadow is offset two columns right and one row down: a row under the box from left+2 to
// right+2, and two columns right of it from top+1 to bottom.
void drawShadowBox(int left, int top, int right, int bottom) {
    uint8_t remembered = textAttribute();
    clearArea(left, top, right, bottom);
    setBackground(0);
    for (int c = left + 2; c <= right + 2; ++c) shadeCell(c, bottom + 1);
    for (int r = top + 1; r <= bottom; ++r) {
        shadeCell(right + 1, r);
        shadeCell(right + 2, r);
    }
    setTextAttribute(remembered);
}

void drawFrame(int left, int top, int right, int bottom, int style) {
    if (style != frameDouble && style != frameSingle) return;
    const FramePieces& p = framePieces[style];
    for (int c = left + 1; c <= right - 1; ++c) {
        putChar(c, top, p.horizontal);
        putChar(c, bottom, p.horizontal);
    }
    for (int r = top + 1; r <= bottom - 1; ++r) {
        putChar(left, r, p.vertical);
        putChar(right, r, p.vertical);
    }
    // Corners go last; the edges stop one short of each end.
    putChar(left, top, p.topLeft);
    putChar(right, top, p.topRight);
    putChar(left, bottom, p.bottomLeft);
    putChar(right, bottom, p.bottomRight);
}

// For head 1, middle 5, foot 1, width 30 and no shifts: w 32, rows 7, top 8, bottom 18, left 24,
// right 56; the frame spans columns 25 to 55 and the separators fall on rows 10 and 16, around the
// middle's rows 11 to 15.
PanelGeometry openPanel(const Panel& panel) {
    const auto [head, middle, foot, width, back, xShift, yShift] = panel;
    int w = width + 2;
    int rows = head + middle + foot;
    int top = (yShift + 23 - rows) / 2;
    int bottom = top + rows + 3;
    int left = xShift + 40 - w / 2;
    int right = left + w;
    if (back == PanelBack::shadow)
        drawShadowBox(left, top, right, bottom);
    else
        clearArea(left, top, right, bottom);
    drawFrame(left + 1, top, right - 1, bottom, frameDouble);
    for (int s : {top + head + 1, top + head + middle + 2}) {
        writeAt(left + 2, s, repeatChar(glyph::doubleHorizontal, width - 1));
        putChar(left + 1, s, glyph::teeRight);
        putChar(right - 1, s, glyph::teeLeft);
    }
    return {left, top, right, bottom};
}

void showMessageBox(std::string_view text) {
    // A 20-character text gives h 10: shadow box from column 26 to 54, frame from 27 to 53, text
    // from column 30 on row 13.
    int h = static_cast<int>(text.size()) / 2;
    setColorSlot(slotWindow4);
    drawShadowBox(36 - h, 11, h + 44, 15);
    drawFrame(37 - h, 11, h + 43, 15, frameSingle);
    writeAt(40 - h, 13, text);
    hideCursor();
    // Many of these say what the program is busy with and no key wait follows.
    platform().showScreen();
}

void writeAt(int column, int row, std::string_view text) {
    moveCursor(column, row);
    writeText(text);
}

void writeCentered(int row, std::string_view text) { writeCenteredShifted(row, text, 0); }

void writeCenteredShifted(int row, std::string_view text, int shift) {
    writeAt(40 - static_cast<int>(text.size()) / 2 + shift, row, text);
}

void writeInSlot(int column, int row, std::string_view text, int slot) {
    setColorSlot(slot);
    writeAt(column, row, text);
}

void cursorLeft(int n) { moveCursor(cursorColumn() - n, cursorRow()); }

void blankCells(int n) {
    uint8_t remembered = textAttribute();
    setColorSlot(slotEditArea);
    writeText(repeatChar(' ', n));
    setTextAttribute(remembered);
}

void clearInputField(int column, int row, int n) {
    uint8_t remembered = textAttribute();
    setColorSlot(slotEditArea);
    writeAt(column, row, repeatChar(' ', n));
    // The cursor is left at the start of the blanked field, ready for input.
    moveCursor(column, row);
    setTextAttribute(remembered);
}

void writeTwoDigits(int number) {
    if (number < 10) writeText("0");
    writeText(std::to_string(number));
}

// A count of zero or less gives an empty string instead of a huge size_t.
std::string repeatChar(char character, int n) { return n > 0 ? std::string(static_cast<size_t>(n), character) : ""; }

void fillBackdrop(uint8_t attribute, uint8_t character) {
    // Attribute 2 means the main slot's colours; monochrome then overrides both attribute and
    // character.
    if (attribute == 2) attribute = slotColourToByte({slotColour(slotMain).foreground,
                                                      slotColour(slotMain).background});
    if (!colourMode()) {
        attribute = 0x0F;
        character = 0xB1;
    }
    for (int i = 0; i < screenBytes; i += 2) {
        saveArea(1)[static_cast<size_t>(i)] = character;
        saveArea(1)[static_cast<size_t>(i) + 1] = attribute;
    }
    restoreScreen(saveArea(1));
}

void fillCheckerBackdrop(uint8_t character) {
    for (int y = 1; y <= screenRows; ++y) {
        for (int x = 1; x <= screenColumns; ++x) {
            size_t at = static_cast<size_t>(VideoMemory::offset(x, y));
            saveArea(1)[at] = character;
            // (x/2 + y) % 2 alternates the attribute in pairs of columns and flips it each row: on
            // row 1, column 1 gets 0x7F, columns 2 and 3 get 0x00, and column 4 gets 0x7F again.
            saveArea(1)[at + 1] = ((x / 2 + y) % 2 == 1) ? 0x7F : 0x00;
        }
    }
    restoreScreen(saveArea(1));
    pickBackground(0, 0);
    pickForeground(0, 0);
    // Columns 80 and 1 are then cleared in the colours just picked, so the pattern remains only
    // between them.
    clearArea(80, 1, 80, 25);
    clearArea(1, 1, 1, 25);
}

}  // namespace ct
