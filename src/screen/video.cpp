/*
 * Keeps one module-wide record of the text screen (adapter kind, colour mode, slot colours,
 * current attribute, window and save areas) and works directly on the platform's video memory,
 * where each cell is a character byte followed by an attribute byte. Window edges are 1-based
 * screen columns and rows, while moveCursor and cursorColumn/cursorRow work relative to the
 * window. Each write first clamps the hardware cursor into the window, then advances it, wrapping
 * through newLine and scrolling at the bottom. initVideo resets the whole record and clears the
 * screen.
 */
#include "screen/video.h"

#include <cstring>
#include <utility>

namespace ct {

namespace {

void clearTextScreen();

struct ScreenState {
    int adapter = 6;
    bool colourMode = true;
    std::array<SlotColour, colorSlotCount> slotColours{};
    uint8_t textAttribute = 0x07;
    int windowLeft = 1, windowTop = 1, windowRight = screenColumns, windowBottom = screenRows;
    std::array<ScreenBuffer, 4> saveAreas{};
    // True means the next showMenu draws its whole screen; keepMenuImage clears it for a single
    // call only.
    bool menuRedraw = true;
};

ScreenState screenState;

// One attribute byte per colour slot, indexed by slot number, used in place of the slot colours
// when colour mode is off.
constexpr std::array<uint8_t, colorSlotCount> monochromeAttributes = {0x70, 0x70, 0x0F, 0x0F, 0x07, 0x07,
                                                                      0x70, 0x07, 0x70, 0x70, 0x07};

VideoMemory& hw() { return platform().video(); }

int windowWidth() { return screenState.windowRight - screenState.windowLeft + 1; }

// Fills one window row with blanks in the current attribute.
void blankWindowRow(int row) {
    for (int c = screenState.windowLeft; c <= screenState.windowRight; ++c) {
        hw().charAt(c, row) = ' ';
        hw().attrAt(c, row) = screenState.textAttribute;
    }
}

void copyWindowRow(int from, int to) {
    // Two bytes per cell, so a 20-column window moves 40 bytes; columns outside the window are
    // left untouched.
    int bytes = windowWidth() * 2;
    std::memmove(&hw().cells[VideoMemory::offset(screenState.windowLeft, to)],
                 &hw().cells[VideoMemory::offset(screenState.windowLeft, from)], static_cast<size_t>(bytes));
}

void scrollWindowUp(int fromRow) {
    // Ascending order reads each row before it is overwritten; the row at fromRow is lost and the
    // bottom row is blanked in the current attribute.
    for (int r = fromRow; r < screenState.windowBottom; ++r) copyWindowRow(r + 1, r);
    blankWindowRow(screenState.windowBottom);
}

}  // namespace

int detectAdapter() { return platform().adapterKind(); }

void initVideo() {
    int kind = detectAdapter();
    screenState = ScreenState{};
    screenState.adapter = kind;
    // Adapter kinds 2, 4, 6 and 8 start in colour mode; every other kind starts monochrome.
    screenState.colourMode = kind == 2 || kind == 4 || kind == 6 || kind == 8;
    clearTextScreen();
}

namespace {

// The PC's text mode switch: both modes are 80 x 25, and the switch clears the screen.
void clearTextScreen() {
    // The attribute and the window return to their start values too, so any earlier setWindow is
    // undone.
    screenState.textAttribute = 0x07;
    for (int i = 0; i < screenBytes; i += 2) {
        hw().cells[i] = ' ';
        hw().cells[i + 1] = 0x07;
    }
    screenState.windowLeft = 1;
    screenState.windowTop = 1;
    screenState.windowRight = screenColumns;
    screenState.windowBottom = screenRows;
    hw().cursorColumn = 1;
    hw().cursorRow = 1;
}

}  // namespace

void showCursor() {
    bool cga = screenState.adapter == 2 || screenState.adapter == 4;
    hw().cursorVisible = true;
    hw().cursorStart = cga ? 6 : 12;
    hw().cursorEnd = cga ? 7 : 13;
}

void hideCursor() {
    hw().cursorVisible = false;
    hw().cursorStart = 0x20;
    hw().cursorEnd = 0;
}

void setForeground(int colour) {
    // Values of 16 and above set the blink bit and the low four bits pick the colour, so 20 gives
    // 0x84 over the kept background bits; any earlier blink bit is dropped by the 0x70 mask.
    uint8_t blink = colour >= 16 ? 0x80 : 0x00;
    screenState.textAttribute =
        static_cast<uint8_t>((screenState.textAttribute & 0x70) | blink | (colour & 0x0F));
}

void setBackground(int colour) {
    // Blink and foreground bits are kept and only three bits of the colour are used, so 12 sets
    // background 4.
    screenState.textAttribute = static_cast<uint8_t>((screenState.textAttribute & 0x8F) | ((colour & 0x07) << 4));
}

uint8_t monochromeSlotAttribute(int slot) { return monochromeAttributes[static_cast<size_t>(slot)]; }

void setColorSlot(int slot) {
    if (slot < 0 || slot >= colorSlotCount) return;
    if (screenState.colourMode) {
        setForeground(screenState.slotColours[static_cast<size_t>(slot)].foreground);
        setBackground(screenState.slotColours[static_cast<size_t>(slot)].background);
    } else {
        screenState.textAttribute = monochromeSlotAttribute(slot);
    }
}

void pickForeground(int colourValue, int monoValue) { setForeground(screenState.colourMode ? colourValue : monoValue); }

void pickBackground(int colourValue, int monoValue) { setBackground(screenState.colourMode ? colourValue : monoValue); }

// A high nibble above 7 means the blink bit was set, which becomes foreground + 16. For 0x9E:
// foreground 14, background 9, so foreground 30; setColorSlot then gives blink and colour 14 over
// background 1, and slotColourToByte turns it back into 0x9E.
SlotColour slotColourFromByte(uint8_t attribute) {
    SlotColour c;
    c.foreground = static_cast<uint8_t>(attribute & 0x0F);
    c.background = static_cast<uint8_t>(attribute >> 4);
    if (c.background > 7) c.foreground = static_cast<uint8_t>(c.foreground + 16);
    return c;
}

uint8_t slotColourToByte(const SlotColour& colour) {
    return static_cast<uint8_t>(((colour.background & 0x0F) << 4) | (colour.foreground & 0x0F));
}

void setWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > screenColumns || bottom > screenRows || left > right || top > bottom) return;
    screenState.windowLeft = left;
    screenState.windowTop = top;
    screenState.windowRight = right;
    screenState.windowBottom = bottom;
    hw().cursorColumn = left;
    hw().cursorRow = top;
}

void clearWindow() {
    for (int r = screenState.windowTop; r <= screenState.windowBottom; ++r) blankWindowRow(r);
    hw().cursorColumn = screenState.windowLeft;
    hw().cursorRow = screenState.windowTop;
}

void moveCursor(int column, int row) {
    // With the window at column 10, row 5, moveCursor(3, 2) puts the cursor at screen column 12,
    // row 6; a position past the window leaves the cursor where it was.
    int c = screenState.windowLeft + column - 1;
    int r = screenState.windowTop + row - 1;
    if (column < 1 || row < 1 || c > screenState.windowRight || r > screenState.windowBottom) return;
    hw().cursorColumn = c;
    hw().cursorRow = r;
}

// The hardware cursor can stand outside the window after readScreenCell;
// the layer then works from the nearest window cell, as the CRT unit does.
int cursorColumn() { return hw().cursorColumn - screenState.windowLeft + 1; }
int cursorRow() { return hw().cursorRow - screenState.windowTop + 1; }

namespace {
// An out-of-window column goes to the left edge rather than the nearest one; a row goes to the
// nearest edge.
void clampCursorToWindow() {
    auto& v = hw();
    if (v.cursorColumn < screenState.windowLeft || v.cursorColumn > screenState.windowRight)
        v.cursorColumn = screenState.windowLeft;
    if (v.cursorRow < screenState.windowTop) v.cursorRow = screenState.windowTop;
    if (v.cursorRow > screenState.windowBottom) v.cursorRow = screenState.windowBottom;
}
}  // namespace

void newLine() {
    clampCursorToWindow();
    hw().cursorColumn = screenState.windowLeft;
    // At the bottom row the whole window scrolls up one row and the cursor stays on the new blank
    // bottom row.
    if (hw().cursorRow == screenState.windowBottom)
        scrollWindowUp(screenState.windowTop);
    else
        ++hw().cursorRow;
}

void writeText(std::string_view text) {
    clampCursorToWindow();
    for (char ch : text) {
        auto& v = hw();
        // Every byte, control characters included, is stored as a glyph with the current
        // attribute.
        v.charAt(v.cursorColumn, v.cursorRow) = static_cast<uint8_t>(ch);
        v.attrAt(v.cursorColumn, v.cursorRow) = screenState.textAttribute;
        if (v.cursorColumn < screenState.windowRight)
            ++v.cursorColumn;
        else
            newLine();
    }
}

void writeLine(std::string_view text) {
    writeText(text);
    newLine();
}

void insertLine() {
    clampCursorToWindow();
    // Descending order copies each row down before it is overwritten; the bottom row's contents
    // are lost and the cursor row is blanked.
    for (int r = screenState.windowBottom; r > hw().cursorRow; --r) copyWindowRow(r - 1, r);
    blankWindowRow(hw().cursorRow);
}

void deleteLine() {
    clampCursorToWindow();
    scrollWindowUp(hw().cursorRow);
}

// Only the cells are copied; cursor, window and attribute are not part of the image.
void saveScreen(ScreenBuffer& buffer) { buffer = hw().cells; }

void restoreScreen(const ScreenBuffer& buffer) { hw().cells = buffer; }

// Takes screen coordinates, not window-relative ones; off-screen positions report a blank with
// attribute 0x07 and leave the cursor alone.
void readScreenCell(int column, int row, uint8_t& character, uint8_t& attribute) {
    if (column < 1 || column > screenColumns || row < 1 || row > screenRows) {
        character = ' ';
        attribute = 0x07;
        return;
    }
    hw().cursorColumn = column;
    hw().cursorRow = row;
    character = hw().charAt(column, row);
    attribute = hw().attrAt(column, row);
}

bool colourMode() { return screenState.colourMode; }

void useMonochrome() { screenState.colourMode = false; }

uint8_t textAttribute() { return screenState.textAttribute; }

void setTextAttribute(uint8_t attribute) { screenState.textAttribute = attribute; }

// at() throws std::out_of_range for slots outside 0 to 10, which runGuarded catches as a
// logic_error.
const SlotColour& slotColour(int slot) { return screenState.slotColours.at(static_cast<size_t>(slot)); }

void setSlotColour(int slot, SlotColour colour) { screenState.slotColours.at(static_cast<size_t>(slot)) = colour; }

ScreenBuffer& saveArea(int n) { return screenState.saveAreas.at(static_cast<size_t>(n - 1)); }

void keepMenuImage() { screenState.menuRedraw = false; }

bool menuRedrawWanted() { return screenState.menuRedraw; }

// Returns the flag and sets it back to true, so keepMenuImage suppresses exactly one redraw.
bool takeMenuRedraw() { return std::exchange(screenState.menuRedraw, true); }

Window currentWindow() {
    return {screenState.windowLeft, screenState.windowTop, screenState.windowRight, screenState.windowBottom};
}

}  // namespace ct
