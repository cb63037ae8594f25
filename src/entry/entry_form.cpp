/*
 * Draws the match entry form and puts a match and the header into it. drawEntryScreen lays down
 * the static parts once: the title box, the frames, the labels, the divider and the key bar.
 * showMatch writes every field's value for slot m and then resets the edit state through
 * goToFirstField, which loads field 0 into the edit buffer. showHeader rewrites row 6 from the
 * team and the entry state.
 */
#include "entry/entry_form.h"

#include <string>

#include "data/file_set.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/team.h"
#include "entry/entry_edit.h"
#include "entry/entry_fields.h"
#include "screen/draw.h"
#include "screen/video.h"

namespace ct {

namespace {

// These columns sit just after their labels on row 6; for example, "SEASON " at column 37 is 7
// characters long and ends at column 44.
constexpr int headerRow = 6;
constexpr int nameColumn = 8;
constexpr int seasonColumn = 44;
constexpr int idColumn = 56;
constexpr int matchNumberColumn = 76;

void drawLabels() {
    for (const FormLabel& label : formLabels) {
        // Group titles, with a width of -1, use the second main slot and get no cells.
        writeInSlot(label.column, label.row, label.text, label.width < 0 ? slotMain2 : slotMain);
        if (label.width > 0) blankCells(label.width);
    }
}

// A double divider under the header row, joined to the outer frame.
void drawHeaderDivider() {
    // One tee, 78 horizontals and another tee span columns 1 to 80 on row 7, meeting the outer
    // frame's sides.
    setColorSlot(slotMain);
    std::string divider(1, glyph::teeRight);
    divider.append(repeatChar(glyph::doubleHorizontal, 78)).push_back(glyph::teeLeft);
    writeAt(1, 7, divider);
}

void drawKeyBar() {
    const size_t last = keyBarItems.size() - 1;  // Esc, drawn after its corner is cleared
    setColorSlot(slotKeyHighlight);
    for (size_t i = 0; i < last; ++i) writeAt(keyBarItems[i].column, 25, keyBarItems[i].keyName);
    setColorSlot(slotEditArea);
    for (size_t i = 0; i < last; ++i) writeAt(keyBarItems[i].column, 24, keyBarItems[i].word);
    // Clears from column 75 to the edge on rows 24 and 25; the F10 item, at column 67 and 7
    // characters wide, ends before column 75.
    clearArea(75, 24, screenColumns, 25);
    writeInSlot(keyBarItems[last].column, 25, keyBarItems[last].keyName, slotKeyHighlight);
    writeInSlot(keyBarItems[last].column, 24, keyBarItems[last].word, slotEditArea);
}

std::string fieldValueText(int field, const MatchRecord& match) {
    switch (field) {
        case 0: return leftAligned(match.opponent.text(), 15);
        case 1: return std::to_string(match.games);
        case 2: return leftAligned(match.date.text(), 8);
        default: {
            int count = statisticByte(match, field - 3);
            // Counts below 10 get a trailing blank so that a two-cell field shows "7 " over any
            // second digit left from the previous match.
            return std::to_string(count) + (count < 10 ? " " : "");
        }
    }
}

// Right-aligned in 3 cells, so 5 shows as "  5".
void showMatchNumber(int m) { writeAt(matchNumberColumn, headerRow, rightAligned(std::to_string(m), 3)); }

}  // namespace

void drawEntryScreen(const Team& team) {
    // The backdrop's first argument depends on colourMode: 2 when it is true, 15 otherwise.
    fillBackdrop(colourMode() ? 2 : 15, glyph::lightShade);
    setColorSlot(slotMain);
    clearArea(1, 1, screenColumns, 3);
    clearArea(1, 5, screenColumns, 22);
    drawFrame(1, 1, screenColumns, 3, frameDouble);
    const std::string& teamName = team.setup.teamName;
    // An empty team name falls back to a title built from matchWord.
    writeAt(3, 2, teamName.empty() ? std::string(matchWord) + " Statistics Data Sheet" : teamName);
    for (const FormFrame& frame : formFrames) drawFrame(frame.left, frame.top, frame.right, frame.bottom, frame.style);
    drawLabels();
    drawHeaderDivider();
    drawKeyBar();
}

void showMatch(EntryScreen& screen, int m, SeasonLabelFrom label) {
    EntryState& state = screen.state;
    setColorSlot(slotEditArea);
    if (label == SeasonLabelFrom::shownMatch) {
        // The test uses the current match number, not m: when it is 0, the label comes from the
        // setup's current season.
        int season = state.edit.currentMatch > 0 ? matchSlot(screen, m).season : screen.team.setup.currentSeason;
        state.seasonLabelText = seasonLabel(season);
        writeAt(seasonColumn, headerRow, state.seasonLabelText);
    }
    showMatchNumber(m);
    for (const EntryField& f : entryFields) writeAt(f.column, f.row, fieldValueText(f.field, matchSlot(screen, m)));
    // The form now shows match m whole; an edit of another match must not reach it.
    state.edit.currentField = -1;
    // Because currentField is -1, enterField stores nothing and only loads field 0 from the match.
    goToFirstField(screen);
}

void showHeader(const EntryScreen& screen) {
    // The three cells are cleared first, with the label widths of 25, 4 and 3, so that shorter new
    // text leaves nothing behind.
    clearInputField(nameColumn, headerRow, 25);
    clearInputField(idColumn, headerRow, 4);
    clearInputField(matchNumberColumn, headerRow, 3);
    setColorSlot(slotEditArea);
    writeAt(nameColumn, headerRow, screen.team.matchList.playerName);
    writeAt(seasonColumn, headerRow, screen.state.seasonLabelText);
    writeAt(idColumn, headerRow, screen.state.endOfRoster ? std::string() : currentPlayerId(screen.team.roster));
    showMatchNumber(screen.state.edit.currentMatch);
}

}  // namespace ct
