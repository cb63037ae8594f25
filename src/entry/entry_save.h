// Saving a match into the player's file and the team records, and deleting
// a match. The form's F3 and the save of a match given whole share one path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/match_record.h"
#include "entry/entry_edit.h"
#include "entry/entry_state.h"

namespace ct {

// A match standing in the current player's loaded match list, to be saved.
struct MatchInList {
    int slot = 0;  // a loaded match's number, or matchCount + 1 for a new one
    // The date key a loaded match had when it was called up: with the date
    // unchanged it keeps its place.
    int32_t loadedKey = 0;
    std::string seasonLabel;     // the label the lifetime records give its season
    bool rosterChanged = false;  // the roster file is written before the records
};
// Where a save moved the match: its slots before and after.
struct SavedPlace {
    int from = 0;
    int to = 0;
};
// Puts the match among the player's matches by date, writes his file, the
// roster when asked and both records files, and releases the matches. Nothing
// when nothing could be written: the list is then as it was.
std::optional<SavedPlace> saveMatchInList(Team& team, const MatchInList& match);

// What became of a match given to saveMatchFor.
struct MatchSaveResult {
    std::optional<MatchFault> fault;  // the first check it failed; nothing was written
    bool saved = false;
};
// Saves a new match for the current player of the team's roster as the form
// saves one typed for him: the same checks, his file in date order, both
// records files; the lifetime records take the label of the match's season.
MatchSaveResult saveMatchFor(Team& team, const MatchRecord& match);

// Checks and saves the match on the form; false when a check failed or
// nothing could be written (the form then keeps the match as typed).
bool saveMatch(EntryScreen& screen);
// Removes match n of the current player from his file and the records,
// then shows him again with a new match.
void removeMatch(EntryScreen& screen, int n);
// Match number n as the user saw it before the last save, in the saved file.
int matchNumberAfterSave(const EntryState& state, int n);

}  // namespace ct
