/*
 * Edits the match entry form in place, one field at a time, keeping the field's text in editBuffer
 * and writing it back into a match slot only when the cursor leaves the field. The EditState
 * fields work together: currentField, a 1-based fieldPosition within fieldWidth cells, and the
 * screen cursor column and row, which move in step with the position. enterField stores the field
 * being left before it loads the next one, so every move between fields, by keys or by the
 * neighbour table, passes through that store. checkMatch runs a fixed, ordered list of checks over
 * a whole record, and validateMatch shows the first failure beside its field.
 */
#include "entry/entry_edit.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/text.h"
#include "data/team.h"
#include "dialogs/popups.h"
#include "entry/entry_help.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr int opponentField = 0;
constexpr int gamesField = 1;
constexpr int dateField = 2;
// Fields from this index on are the counts; field f reads and writes statistic byte f - 3, so
// field 3 is byte 0 and field 17 is byte 14.
constexpr int firstCountField = 3;

// Clamps the index, so -1 (no field loaded) reads field 0 and anything past the end reads field
// 17, never outside the table.
const EntryField& fieldOf(int f) { return entryFields[static_cast<size_t>(std::clamp(f, 0, entryFieldCount - 1))]; }

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Overwrites one character; a position past the end of a shorter text extends it.
void putInBuffer(EditState& e, int position, char character) {
    std::string& buffer = e.editBuffer;
    // Positions are 1-based and anything below 1 counts as 1; for example, position 2 on the
    // buffer "7" pads it to "7 " and then overwrites index 1.
    size_t at = static_cast<size_t>(std::max(position, 1) - 1);
    if (buffer.size() <= at) buffer.resize(at + 1, ' ');
    buffer[at] = character;
}

// A count is read back from the text; one that was not touched keeps its
// byte, so that a value too wide for its cells (from a foreign file) survives.
void storeCount(const EditState& e, uint8_t& count, int length) {
    // loadedBuffer is the copy made when the field was loaded, so returning here leaves the
    // record's byte exactly as it was.
    if (e.editBuffer == e.loadedBuffer) return;
    count = static_cast<uint8_t>(parseNumberField(e.editBuffer, 1, length));
}

// Month 1-12 and a day of that month (29 February in leap years), each part
// two digits or a blank and a digit.
bool isRealDate(std::string_view date) {
    // A date shorter than 8 characters, including an empty one, is never real; the separators at
    // indices 2 and 5 are not looked at here.
    if (date.size() < 8) return false;
    // Each part as the date key reads it: two digits, or a blank and a digit.
    auto digit = [&](size_t at) { return isDigit(static_cast<uint8_t>(date[at])); };
    for (size_t at : {0, 3, 6})
        if ((date[at] != ' ' && !digit(at)) || !digit(at + 1)) return false;
    // A blank tens digit counts as 0, so " 3" reads as 3 and "12" as 12.
    auto number = [&](size_t at) { return (date[at] == ' ' ? 0 : date[at] - '0') * 10 + (date[at + 1] - '0'); };
    int month = number(0), day = number(3), yy = number(6);
    // Two-digit years 80 to 99 fall in the 1900s and 00 to 79 in the 2000s; for example,
    // "02/29/00" is year 2000, which is divisible by 400 and so is leap, and the date passes,
    // while "02/29/01" fails.
    int year = yy >= 80 ? 1900 + yy : 2000 + yy;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr std::array<int, 12> monthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    return day <= monthDays[static_cast<size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

// One entry of the ordered check list: the fault to report and a predicate that returns true when
// the record fails.
struct MatchCheck {
    MatchFault fault;
    bool (*fails)(const MatchRecord&);
};

// True when more were made than attempted; this is the failing case.
bool attemptsBelowMade(uint8_t made, uint8_t attempted) { return made > attempted; }

// In their order; the first that fails is reported.
const std::array<MatchCheck, 11> matchChecks = {{
    {{2, dateField}, [](const MatchRecord& r) { return !dateFitsSeason(r.date.text(), r.season); }},
    {{7, dateField}, [](const MatchRecord& r) { return !isRealDate(r.date.text()); }},
    {{1, gamesField}, [](const MatchRecord& r) { return r.games == 0; }},
    {{4, 5}, [](const MatchRecord& r) { return r.aces > r.servesIn; }},
    {{5, 5}, [](const MatchRecord& r) { return r.aces > r.points; }},
    {{6, 6}, [](const MatchRecord& r) { return r.points > r.servesIn; }},
    {{3, 7}, [](const MatchRecord& r) { return attemptsBelowMade(r.receptionsMade, r.receptionsAttempted); }},
    {{3, 9}, [](const MatchRecord& r) { return attemptsBelowMade(r.blocksMade, r.blocksAttempted); }},
    {{3, 11}, [](const MatchRecord& r) { return attemptsBelowMade(r.killsMade, r.killsAttempted); }},
    {{3, 13}, [](const MatchRecord& r) { return attemptsBelowMade(r.dinksMade, r.dinksAttempted); }},
    {{3, 15}, [](const MatchRecord& r) { return attemptsBelowMade(r.digsMade, r.digsAttempted); }},
}};

// Fills the edit buffer from slot m according to the current field: the opponent padded to 15 and
// the date to 8, but the games and counts as bare decimal text, so a count of 7 gives "7" and
// typing at position 2 extends it through putInBuffer.
void loadField(EntryScreen& screen, int m) {
    EditState& e = screen.state.edit;
    const MatchRecord& r = matchSlot(screen, m);
    switch (e.currentField) {
        case opponentField: e.editBuffer = leftAligned(r.opponent.text(), 15); break;
        case gamesField: e.editBuffer = std::to_string(r.games); break;
        case dateField: e.editBuffer = leftAligned(r.date.text(), 8); break;
        default: e.editBuffer = std::to_string(statisticByte(r, e.currentField - firstCountField)); break;
    }
    e.loadedBuffer = e.editBuffer;
}

void backspaceInField(EntryScreen& screen) {
    EditState& e = screen.state.edit;
    // At the first cell, Backspace deletes nothing and goes to the field the neighbour table gives
    // for Backspace.
    if (e.fieldPosition <= 1) {
        moveToNeighbour(screen, moveBackspace);
        return;
    }
    // Steps back one cell and then blanks it on the screen and in the buffer, leaving the cursor
    // on the blanked cell.
    --e.fieldPosition;
    --e.fieldCursorColumn;
    writeInSlot(e.fieldCursorColumn, e.fieldCursorRow, " ", slotEditArea);
    cursorBack(screen);
    putInBuffer(e, e.fieldPosition, ' ');
}

// Text fields take letters, digits, blank and ' - . /; dates take only '/' at positions 3 and 6,
// the separator cells, and a blank or digit elsewhere; count fields take a blank or digit.
bool acceptsChar(const EditState& e, uint8_t c) {
    switch (fieldOf(e.currentField).kind) {
        case fieldText:
            return c == ' ' || c == '\'' || c == '-' || c == '.' || c == '/' || isDigit(c) || isLetter(c);
        case fieldDate:
            if (e.fieldPosition == 3 || e.fieldPosition == 6) return c == '/';
            return c == ' ' || isDigit(c);
        default: return c == ' ' || isDigit(c);
    }
}

// Writes at the field's cursor and into the buffer at the same position, without advancing; the
// caller moves the cursor on.
void typeChar(EntryScreen& screen, uint8_t character, int position) {
    setColorSlot(slotEditArea);
    cursorBack(screen);
    writeText(std::string(1, static_cast<char>(character)));
    putInBuffer(screen.state.edit, position, static_cast<char>(character));
}

}  // namespace

// The index is clamped to the list, so an out-of-range m reads the first or last slot.
MatchRecord& matchSlot(MatchList& matches, int m) {
    return matches.slots[static_cast<size_t>(std::clamp(m, 0, matchListSlots - 1))];
}

MatchRecord& matchSlot(EntryScreen& screen, int m) { return matchSlot(screen.team.matchList, m); }

MatchRecord& currentMatch(EntryScreen& screen) { return matchSlot(screen, screen.state.edit.currentMatch); }

// The store must come before the field changes: it uses currentField and editBuffer of the field
// being left, and loadField then replaces both.
void enterField(EntryScreen& screen, int field) {
    EditState& e = screen.state.edit;
    storeField(screen, e.currentMatch);
    const EntryField& f = fieldOf(field);
    e.currentField = f.field;
    e.fieldPosition = 1;
    e.fieldWidth = f.width;
    e.fieldCursorColumn = f.column;
    e.fieldCursorRow = f.row;
    loadField(screen, e.currentMatch);
}

// Also moves the screen cursor, which enterField does not do.
void goToFirstField(EntryScreen& screen) {
    enterField(screen, opponentField);
    cursorBack(screen);
}

void storeField(EntryScreen& screen, int m) {
    const EditState& e = screen.state.edit;
    // A currentField of -1, as set by showMatch, means no field text is loaded, so nothing is
    // written.
    if (e.currentField < 0) return;
    MatchRecord& r = matchSlot(screen, m);
    switch (e.currentField) {
        case opponentField: r.opponent.assign(std::string_view(e.editBuffer).substr(0, 15)); break;
        case gamesField: storeCount(e, r.games, 1); break;
        case dateField: r.date.assign(std::string_view(e.editBuffer).substr(0, 8)); break;
        default: storeCount(e, statisticByte(r, e.currentField - firstCountField), 2); break;
    }
}

void moveToNeighbour(EntryScreen& screen, MoveKey key) {
    // Rows follow field indices and columns follow MoveKey order; for example, Right from field 0
    // reaches field 1 and Backspace reaches field 17. With no field loaded, the row of field 0 is
    // used.
    const auto& neighbours = fieldNeighbours[static_cast<size_t>(std::max(screen.state.edit.currentField, 0))];
    enterField(screen, neighbours[static_cast<size_t>(key)]);
    cursorBack(screen);
}

void moveInField(EntryScreen& screen, MoveKey key) {
    EditState& e = screen.state.edit;
    switch (key) {
        case moveEnter:
        case moveRight:
            // Enter or Right past the last cell leaves the field, so typing into the last cell
            // carries the cursor on to the next field.
            if (e.fieldPosition >= e.fieldWidth) {
                moveToNeighbour(screen, key);
                return;
            }
            // In the date, stepping on from position 2 or 5 writes '/' into the separator cell and
            // skips it; for example, after typing "12", the position goes 2 to 3, '/' is written
            // there, and then to 4.
            if (e.currentField == dateField && (e.fieldPosition == 2 || e.fieldPosition == 5)) {
                ++e.fieldPosition;
                ++e.fieldCursorColumn;
                writeInSlot(e.fieldCursorColumn, e.fieldCursorRow, "/", slotEditArea);
                putInBuffer(e, e.fieldPosition, '/');
            }
            ++e.fieldPosition;
            ++e.fieldCursorColumn;
            cursorBack(screen);
            return;
        case moveLeft:
            if (e.fieldPosition <= 1) {
                moveToNeighbour(screen, key);
                return;
            }
            --e.fieldPosition;
            --e.fieldCursorColumn;
            cursorBack(screen);
            return;
        // Up, Down and Backspace always change field, whatever the position.
        default: moveToNeighbour(screen, key); return;
    }
}

void editWithKey(EntryScreen& screen, uint8_t character) {
    EditState& e = screen.state.edit;
    // Enter leaves the field at once, from any position, while a typed character only leaves it
    // after the last cell.
    if (character == key::enter) {
        moveToNeighbour(screen, moveEnter);
    } else if (character == key::backspace) {
        backspaceInField(screen);
    } else if (acceptsChar(e, character)) {
        // Only an accepted character marks the match changed; Backspace and Enter do not set the
        // flag.
        e.matchChanged = true;
        typeChar(screen, character, e.fieldPosition);
        moveInField(screen, moveEnter);
    } else {
        playSweep(120, 125, 1, 2, 1, 50);
    }
}

void cursorBack(const EntryScreen& screen) {
    moveCursor(screen.state.edit.fieldCursorColumn, screen.state.edit.fieldCursorRow);
}

// The record is taken by reference because, once every check passes, the date's cells at indices 2
// and 5 are set to '/' in place; a failing record is left unchanged.
std::optional<MatchFault> checkMatch(MatchRecord& match) {
    for (const MatchCheck& check : matchChecks)
        if (check.fails(match)) return check.fault;
    for (size_t separator : {size_t{2}, size_t{5}})
        if (match.date.length > separator) match.date.chars[separator] = '/';
    return std::nullopt;
}

// On failure, the cursor is hidden and errorShown is set, so the caller can tell that the error
// popup is on the screen.
bool validateMatch(EntryScreen& screen) {
    std::optional<MatchFault> fault = checkMatch(currentMatch(screen));
    if (!fault) return true;
    hideCursor();
    showFieldError(fault->code, fault->field);
    screen.state.edit.errorShown = true;
    return false;
}

}  // namespace ct
