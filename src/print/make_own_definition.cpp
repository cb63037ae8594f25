// The MAKE YOUR OWN screen: the six control strings typed as decimal codes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "print/printer_definition.h"
#include "print/printer_selection.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

// Each row pairs its on-screen label with the place of its eight bytes in the definition record
// and a sample line drawn in the lower block.
struct CodeRow {
    std::string_view label;
    size_t offset;  // of its control string in "PRT.FDF"
    std::string_view example;
};
// The rows are in screen order, not record order. Their offsets are eight apart because each
// control string fills eight bytes of the record.
constexpr std::array<CodeRow, 6> codeRows = {{
    {"Select Emphasized Mode ", 16, "27 84"},
    {"Cancel Emphasized Mode ", 24, "27 73"},
    {"Select Italic Mode     ", 0, "27 33 47"},
    {"Cancel Italic Mode     ", 8, "27 33 42"},
    {"Select Pica Pitch      ", 32, "30"},
    {"Select Condensed Mode  ", 40, "29"},
}};
// Sixteen digits are entered as eight two-digit pairs, each pair followed by a gap column.
// Position 1 sits at column 38, position 15 at 38 + 7·3 = 59 and position 16 at 60.
constexpr int firstFieldColumn = 38;
constexpr int lastFieldColumn = 60;
constexpr int codePositions = 16;
// F3's scan code; the plain "=" saves as well.
constexpr uint8_t saveKey = 61;

// Each code string holds eight two-character fields. An odd position is the first digit of a pair
// and an even position is the second.
struct CodeEntry {
    std::array<std::string, 6> codes;
    int row = 1;       // 1 to 6, on screen row + 4
    int position = 1;  // 1 to 16 within the row's code text
};

// Each label is 23 characters wide and starts at column 15, so the eight "-- " placeholders begin
// at column 38, the first field column.
void drawLabels(int firstRow, int slot) {
    for (size_t r = 0; r < codeRows.size(); ++r) {
        std::string text(codeRows[r].label);
        for (int k = 0; k < 8; ++k) text += "-- ";
        writeInSlot(15, firstRow + static_cast<int>(r), text, slot);
    }
}

void drawScreen() {
    setColorSlot(slotMain);
    openPanel({.middle = 18, .foot = 2, .width = 78, .back = PanelBack::plain});
    writeCentered(2, "MAKE YOUR OWN PRT.FDF FILE FOR YOUR PRINTER");
    drawLabels(5, slotMain2);
    writeInSlot(15, 13, "Example for an Okidata 320/321: ", slotMain);
    drawLabels(15, slotMain3);
    for (size_t r = 0; r < codeRows.size(); ++r)
        writeInSlot(firstFieldColumn, 15 + static_cast<int>(r), codeRows[r].example, slotMain);
    setColorSlot(slotEditArea);
    clearArea(3, 23, 77, 24);
    writeCentered(23, "Enter the DECIMAL codes for enhancements listed above. These enhancements");
    writeCentered(24, "can be found in your printers User's Manual.     F3-Save    Esc-EXIT     ");
}

void stepCursor(int columns) { moveCursor(cursorColumn() + columns, cursorRow()); }

// The row wraps both ways within 1 to 6. For example, row 6 with step 1 gives (5+1+6)%6+1 = 1, and
// row 1 with step −1 gives (0−1+6)%6+1 = 6.
void nextRow(CodeEntry& e, int step) { e.row = (e.row - 1 + step + 6) % 6 + 1; }

// After the second digit of a pair, the extra space moves the cursor over the gap. After position
// 16, entry carries on at the start of the next row, and from row 6 it wraps to row 1.
void typeDigit(CodeEntry& e, uint8_t digit) {
    writeText(std::string(1, static_cast<char>(digit)));
    e.codes[static_cast<size_t>(e.row - 1)][static_cast<size_t>(e.position - 1)] = static_cast<char>(digit);
    if (e.position % 2 == 0) writeText(" ");
    if (e.position == codePositions) {
        e.position = 1;
        nextRow(e, 1);
        moveCursor(firstFieldColumn, e.row + 4);
    } else {
        ++e.position;
    }
}

// From the first digit of a pair, the cursor must first step back over the gap. For example,
// position 3 at column 41 goes to 40 and then 39, which is position 2. From position 1 it wraps to
// position 16 of the same row.
void moveLeft(CodeEntry& e) {
    if (e.position % 2 == 1) stepCursor(-1);
    if (e.position == 1) {
        e.position = codePositions;
        moveCursor(lastFieldColumn, e.row + 4);
    } else {
        --e.position;
        stepCursor(-1);
    }
}

// This mirrors moveLeft. From the second digit of a pair, the extra step clears the gap, so
// position 2 at 39 goes to 40 and then 41. From position 16 it wraps to position 1 of the same
// row.
void moveRight(CodeEntry& e) {
    if (e.position % 2 == 0) stepCursor(1);
    if (e.position == codePositions) {
        e.position = 1;
        moveCursor(firstFieldColumn, e.row + 4);
    } else {
        ++e.position;
        stepCursor(1);
    }
}

// Up and Down keep the cursor column and leave e.position as it is, so the position still matches
// the column on the new row.
void handleKey(CodeEntry& e, uint8_t k) {
    if (k >= '0' && k <= '9') return typeDigit(e, k);
    switch (k) {
        case key::enter:
            nextRow(e, 1);
            e.position = 1;
            return moveCursor(firstFieldColumn, e.row + 4);
        case key::left: return moveLeft(e);
        case key::right: return moveRight(e);
        case key::down: nextRow(e, 1); return moveCursor(cursorColumn(), e.row + 4);
        case key::up: nextRow(e, -1); return moveCursor(cursorColumn(), e.row + 4);
        default: return;
    }
}

// Every byte starts as noCodeByte, so any part of the record outside the six strings keeps that
// value. Field k of a row is read from characters 2k−1 and 2k and stored at byte offset+k−1.
std::vector<uint8_t> definitionOf(const CodeEntry& e) {
    std::vector<uint8_t> record(printerDefinitionSize, noCodeByte);
    for (size_t r = 0; r < codeRows.size(); ++r)
        for (int k = 1; k <= 8; ++k)
            record[codeRows[r].offset + static_cast<size_t>(k - 1)] =
                static_cast<uint8_t>(parseNumberField(e.codes[r], 2 * k - 1, 2));
    return record;
}

}  // namespace

// Returns false on Esc, with the saved screen restored and nothing written. It returns true once
// the record has been saved. The loop ends only on saveKey or Esc.
bool makeOwnDefinition(PrinterDefinition& definition) {
    CodeEntry entry;
    // Every row starts from the same sixteen-character text, so any position left untyped keeps
    // those characters when it is parsed.
    entry.codes.fill("FEFEFEFEFEFEFEFE");
    saveScreen(saveArea(4));
    drawScreen();
    setColorSlot(slotMain);
    showCursor();
    moveCursor(firstFieldColumn, 5);
    // Extended keys are not told apart: their scan codes act as plain keys.
    for (uint8_t k = readKey(); k != saveKey; k = readKey()) {
        if (k == key::escape) {
            restoreScreen(saveArea(4));
            hideCursor();
            return false;
        }
        handleKey(entry, k);
    }
    savePrinterDefinition(definition, definitionOf(entry));
    showMessageBox("Your customized PRT.FDF file has been created");
    // Holds the message on screen for 1.5 seconds before the caller continues.
    platform().delay(1500);
    hideCursor();
    return true;
}

}  // namespace ct
