#include "entry/entry_form.h"

#include <string>

#include "data/file_set.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "entry/entry_edit.h"
#include "entry/entry_fields.h"
#include "entry/entry_state.h"
#include "screen/draw.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr int headerRow = 6;
constexpr int nameColumn = 8;
constexpr int seasonColumn = 44;
constexpr int idColumn = 56;
constexpr int matchNumberColumn = 76;

void drawLabels() {
    for (const FormLabel& label : formLabels) {
        writeInSlot(label.column, label.row, label.text, label.width < 0 ? slotMain2 : slotMain);
        if (label.width > 0) blankCells(label.width);
    }
}

// A double divider under the header row, joined to the outer frame.
void drawHeaderDivider() {
    setColorSlot(slotMain);
    std::string divider(1, glyph::teeRight);
    divider.append(repeatChar(glyph::doubleHorizontal, 78)).push_back(glyph::teeLeft);
    writeAt(1, 7, divider);
}

std::string fieldValueText(int field, const MatchRecord& match) {
    switch (field) {
        case 0: return leftAligned(match.opponent.text(), 15);
        case 1: return std::to_string(match.games);
        case 2: return leftAligned(match.date.text(), 8);
        default: {
            int count = statisticByte(match, field - 3);
            return std::to_string(count) + (count < 10 ? " " : "");
        }
    }
}

}  // namespace

void drawEntryScreen() {
    fillBackdrop(screenState.colourMode ? 2 : 15, glyph::lightShade);
    setColorSlot(slotMain);
    clearArea(1, 1, screenColumns, 3);
    clearArea(1, 5, screenColumns, 22);
    drawFrame(1, 1, screenColumns, 3, frameDouble);
    writeAt(3, 2, setup.teamName.empty() ? std::string(matchWord) + " Statistics Data Sheet" : setup.teamName);
    for (const FormFrame& frame : formFrames) drawFrame(frame.left, frame.top, frame.right, frame.bottom, frame.style);
    drawLabels();
    drawHeaderDivider();
    drawKeyBar();
}

void drawKeyBar() {
    const size_t last = keyBarItems.size() - 1;  // Esc, drawn after its corner is cleared
    setColorSlot(slotKeyHighlight);
    for (size_t i = 0; i < last; ++i) writeAt(keyBarItems[i].column, 25, keyBarItems[i].keyName);
    setColorSlot(slotEditArea);
    for (size_t i = 0; i < last; ++i) writeAt(keyBarItems[i].column, 24, keyBarItems[i].word);
    clearArea(75, 24, screenColumns, 25);
    writeInSlot(keyBarItems[last].column, 25, keyBarItems[last].keyName, slotKeyHighlight);
    writeInSlot(keyBarItems[last].column, 24, keyBarItems[last].word, slotEditArea);
}

void showMatch(int m, bool takeSeasonLabel) {
    setColorSlot(slotEditArea);
    if (takeSeasonLabel) {
        entry.seasonLabelText = seasonLabel(entry.edit.currentMatch > 0 ? matchSlot(m).season : setup.currentSeason);
        writeAt(seasonColumn, headerRow, entry.seasonLabelText);
    }
    showMatchNumber(m);
    for (const EntryField& f : entryFields) showFieldValue(f.column, f.row, f.field, m);
    // The form now shows match m whole; an edit of another match must not reach it.
    entry.edit.currentField = -1;
    goToFirstField();
}

void showFieldValue(int column, int row, int field, int m) {
    writeAt(column, row, fieldValueText(field, matchSlot(m)));
}

void showMatchNumber(int m) { writeAt(matchNumberColumn, headerRow, rightAligned(std::to_string(m), 3)); }

void showHeader() {
    clearInputField(nameColumn, headerRow, 25);
    clearInputField(idColumn, headerRow, 4);
    clearInputField(matchNumberColumn, headerRow, 3);
    setColorSlot(slotEditArea);
    writeAt(nameColumn, headerRow, matchList.playerName);
    writeAt(seasonColumn, headerRow, entry.seasonLabelText);
    writeAt(idColumn, headerRow, entry.endOfRoster ? std::string() : currentPlayerId(roster));
    showMatchNumber(entry.edit.currentMatch);
}

}  // namespace ct
