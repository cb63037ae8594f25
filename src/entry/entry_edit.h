// Editing the entry form in place: the field under the cursor, moving
// between fields by the neighbour table, overwriting characters, and the
// checks a match must pass before it is saved.
#pragma once

#include <cstdint>
#include <optional>

#include "data/match_record.h"
#include "entry/entry_fields.h"
#include "entry/entry_state.h"

namespace ct {

// Slot m of the match list (clamped to the list); the match the form shows.
MatchRecord& matchSlot(MatchList& matches, int m);
MatchRecord& matchSlot(EntryScreen& screen, int m);
MatchRecord& currentMatch(EntryScreen& screen);

// The field under the cursor takes its text from the match on the form;
// storeField puts the text back into match slot m.
void enterField(EntryScreen& screen, int field);
void goToFirstField(EntryScreen& screen);
void storeField(EntryScreen& screen, int m);
// To the field the neighbour table gives for the key.
void moveToNeighbour(EntryScreen& screen, MoveKey key);
// Within the field, and on to the neighbour past its ends.
void moveInField(EntryScreen& screen, MoveKey key);
// A key that is no command: Enter, Backspace or a character to type.
void editWithKey(EntryScreen& screen, uint8_t character);
// The screen cursor back to the field position.
void cursorBack(const EntryScreen& screen);

// A check a match failed: the message of showFieldError and the field it
// stands next to.
struct MatchFault {
    int code;
    int field;
};
// The checks in their order: the first that fails, or none, and then the
// date gets its separators.
std::optional<MatchFault> checkMatch(MatchRecord& match);
// checkMatch on the current match; a failure is shown next to its field.
bool validateMatch(EntryScreen& screen);

}  // namespace ct
