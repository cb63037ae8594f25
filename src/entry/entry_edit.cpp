#include "entry/entry_edit.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/text.h"
#include "dialogs/popups.h"
#include "entry/entry_help.h"
#include "entry/entry_state.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr int opponentField = 0;
constexpr int gamesField = 1;
constexpr int dateField = 2;
constexpr int firstCountField = 3;

const EntryField& fieldOf(int f) { return entryFields[static_cast<size_t>(std::clamp(f, 0, entryFieldCount - 1))]; }

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Overwrites one character; a position past the end of a shorter text extends it.
void putInBuffer(int position, char character) {
    std::string& buffer = entry.edit.editBuffer;
    size_t at = static_cast<size_t>(std::max(position, 1) - 1);
    if (buffer.size() <= at) buffer.resize(at + 1, ' ');
    buffer[at] = character;
}

// A count is read back from the text; one that was not touched keeps its
// byte, so that a value too wide for its cells (from a foreign file) survives.
void storeCount(uint8_t& count, int length) {
    const EditState& e = entry.edit;
    if (e.editBuffer == e.loadedBuffer) return;
    count = static_cast<uint8_t>(parseNumberField(e.editBuffer, 1, length));
}

struct MatchCheck {
    int code;   // the message of showFieldError
    int field;  // the field the message stands next to
    bool (*fails)(const MatchRecord&);
};

bool attemptsBelowMade(uint8_t made, uint8_t attempted) { return made > attempted; }

// In their order; the first that fails is reported.
const std::array<MatchCheck, 11> matchChecks = {{
    {2, dateField, [](const MatchRecord& r) { return !dateFitsSeason(r.date.text(), r.season); }},
    {7, dateField, [](const MatchRecord& r) { return !isRealDate(r.date.text()); }},
    {1, gamesField, [](const MatchRecord& r) { return r.games == 0; }},
    {4, 5, [](const MatchRecord& r) { return r.aces > r.servesIn; }},
    {5, 5, [](const MatchRecord& r) { return r.aces > r.points; }},
    {6, 6, [](const MatchRecord& r) { return r.points > r.servesIn; }},
    {3, 7, [](const MatchRecord& r) { return attemptsBelowMade(r.receptionsMade, r.receptionsAttempted); }},
    {3, 9, [](const MatchRecord& r) { return attemptsBelowMade(r.blocksMade, r.blocksAttempted); }},
    {3, 11, [](const MatchRecord& r) { return attemptsBelowMade(r.killsMade, r.killsAttempted); }},
    {3, 13, [](const MatchRecord& r) { return attemptsBelowMade(r.dinksMade, r.dinksAttempted); }},
    {3, 15, [](const MatchRecord& r) { return attemptsBelowMade(r.digsMade, r.digsAttempted); }},
}};

}  // namespace

MatchRecord& matchSlot(int m) { return matchList.slots[static_cast<size_t>(std::clamp(m, 0, matchListSlots - 1))]; }

MatchRecord& currentMatch() { return matchSlot(entry.edit.currentMatch); }

void enterField(int field) {
    EditState& e = entry.edit;
    storeField(e.currentMatch);
    const EntryField& f = fieldOf(field);
    e.currentField = f.field;
    e.fieldPosition = 1;
    e.fieldWidth = f.width;
    e.fieldCursorColumn = f.column;
    e.fieldCursorRow = f.row;
    loadField(e.currentMatch);
}

void goToFirstField() {
    enterField(opponentField);
    cursorBack();
}

void loadField(int m) {
    EditState& e = entry.edit;
    const MatchRecord& r = matchSlot(m);
    switch (e.currentField) {
        case opponentField: e.editBuffer = leftAligned(r.opponent.text(), 15); break;
        case gamesField: e.editBuffer = std::to_string(r.games); break;
        case dateField: e.editBuffer = leftAligned(r.date.text(), 8); break;
        default: e.editBuffer = std::to_string(statisticByte(r, e.currentField - firstCountField)); break;
    }
    e.loadedBuffer = e.editBuffer;
}

void storeField(int m) {
    EditState& e = entry.edit;
    if (e.currentField < 0) return;
    MatchRecord& r = matchSlot(m);
    switch (e.currentField) {
        case opponentField: r.opponent.assign(std::string_view(e.editBuffer).substr(0, 15)); break;
        case gamesField: storeCount(r.games, 1); break;
        case dateField: r.date.assign(std::string_view(e.editBuffer).substr(0, 8)); break;
        default: storeCount(statisticByte(r, e.currentField - firstCountField), 2); break;
    }
}

void moveToNeighbour(MoveKey key) {
    const auto& neighbours = fieldNeighbours[static_cast<size_t>(std::max(entry.edit.currentField, 0))];
    enterField(neighbours[static_cast<size_t>(key)]);
    cursorBack();
}

void moveInField(MoveKey key) {
    EditState& e = entry.edit;
    switch (key) {
        case moveEnter:
        case moveRight:
            if (e.fieldPosition >= e.fieldWidth) {
                moveToNeighbour(key);
                return;
            }
            if (e.currentField == dateField && (e.fieldPosition == 2 || e.fieldPosition == 5)) {
                ++e.fieldPosition;
                ++e.fieldCursorColumn;
                writeInSlot(e.fieldCursorColumn, e.fieldCursorRow, "/", slotEditArea);
                putInBuffer(e.fieldPosition, '/');
            }
            ++e.fieldPosition;
            ++e.fieldCursorColumn;
            cursorBack();
            return;
        case moveLeft:
            if (e.fieldPosition <= 1) {
                moveToNeighbour(key);
                return;
            }
            --e.fieldPosition;
            --e.fieldCursorColumn;
            cursorBack();
            return;
        default: moveToNeighbour(key); return;
    }
}

void backspaceInField() {
    EditState& e = entry.edit;
    if (e.fieldPosition <= 1) {
        moveToNeighbour(moveBackspace);
        return;
    }
    --e.fieldPosition;
    --e.fieldCursorColumn;
    writeInSlot(e.fieldCursorColumn, e.fieldCursorRow, " ", slotEditArea);
    cursorBack();
    putInBuffer(e.fieldPosition, ' ');
}

bool acceptsChar(uint8_t c) {
    const EditState& e = entry.edit;
    switch (fieldOf(e.currentField).kind) {
        case fieldText:
            return c == ' ' || c == '\'' || c == '-' || c == '.' || c == '/' || isDigit(c) || isLetter(c);
        case fieldDate:
            if (e.fieldPosition == 3 || e.fieldPosition == 6) return c == '/';
            return c == ' ' || isDigit(c);
        default: return c == ' ' || isDigit(c);
    }
}

void typeChar(uint8_t character, int position) {
    setColorSlot(slotEditArea);
    cursorBack();
    writeText(std::string(1, static_cast<char>(character)));
    putInBuffer(position, static_cast<char>(character));
}

void editWithKey(uint8_t character) {
    if (character == key::enter) {
        moveToNeighbour(moveEnter);
    } else if (character == key::backspace) {
        backspaceInField();
    } else if (acceptsChar(character)) {
        entry.edit.matchChanged = true;
        typeChar(character, entry.edit.fieldPosition);
        moveInField(moveEnter);
    } else {
        playSweep(120, 125, 1, 2, 1, 50);
    }
}

void cursorBack() { moveCursor(entry.edit.fieldCursorColumn, entry.edit.fieldCursorRow); }

bool validateMatch() {
    MatchRecord& r = currentMatch();
    for (const MatchCheck& check : matchChecks) {
        if (!check.fails(r)) continue;
        hideCursor();
        showFieldError(check.code, check.field);
        entry.edit.errorShown = true;
        return false;
    }
    for (size_t separator : {size_t{2}, size_t{5}})
        if (r.date.length > separator) r.date.chars[separator] = '/';
    return true;
}

bool isRealDate(std::string_view date) {
    if (date.size() < 8) return false;
    // Each part as the date key reads it: two digits, or a blank and a digit.
    auto digit = [&](size_t at) { return isDigit(static_cast<uint8_t>(date[at])); };
    for (size_t at : {0, 3, 6})
        if ((date[at] != ' ' && !digit(at)) || !digit(at + 1)) return false;
    auto number = [&](size_t at) { return (date[at] == ' ' ? 0 : date[at] - '0') * 10 + (date[at + 1] - '0'); };
    int month = number(0), day = number(3), yy = number(6);
    int year = yy >= 80 ? 1900 + yy : 2000 + yy;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr std::array<int, 12> monthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    return day <= monthDays[static_cast<size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

}  // namespace ct
