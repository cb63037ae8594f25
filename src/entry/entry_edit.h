// Editing the entry form in place: the field under the cursor, moving
// between fields by the neighbour table, overwriting characters, and the
// checks a match must pass before it is saved.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/match_record.h"
#include "entry/entry_fields.h"

namespace ct {

// Slot m of the match list (clamped to the list); the current match.
MatchRecord& matchSlot(int m);
MatchRecord& currentMatch();

void enterField(int field);
void goToFirstField();
void loadField(int m);
void storeField(int m);
void moveToNeighbour(MoveKey key);
void moveInField(MoveKey key);
void backspaceInField();
bool acceptsChar(uint8_t character);
void typeChar(uint8_t character, int position);
// A key that is no command: Enter, Backspace or a character to type.
void editWithKey(uint8_t character);
// The screen cursor back to the field position.
void cursorBack();

// The checks in their order; the first failure is shown next to its field.
bool validateMatch();
// Month 1-12 and a day of that month (29 February in leap years), each part
// two digits or a blank and a digit.
bool isRealDate(std::string_view date);

}  // namespace ct
