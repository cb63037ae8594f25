// Saving a match into the player's file and the team records, and deleting
// a match. The form's F3 and the save of a match given whole share one path.
#pragma once

#include <optional>
#include <string_view>

#include "data/match_record.h"
#include "entry/entry_edit.h"
#include "entry/entry_state.h"

namespace ct {

// What became of a match given to saveMatchFor.
struct MatchSaveResult {
    std::optional<MatchFault> fault;  // the first check it failed; nothing was written
    bool saved = false;
};
// Saves a new match for the current player of the team's roster (with the
// roster and the team records loaded) as the form saves one typed for him:
// the same checks, his file read (made anew when missing) and written in
// date order, both records files; the lifetime records take the label of the
// match's season. His matches are released afterwards.
MatchSaveResult saveMatchFor(Team& team, const MatchRecord& match);
// The current player's places in both records tables rebuilt from his
// loaded matches 1 to n, without the save's busy messages.
void rebuildPlayerRecords(Team& team, int n, std::string_view seasonLabel);

// Checks and saves the match on the form; false when a check failed or
// nothing could be written (the form then keeps the match as typed).
bool saveMatch(EntryScreen& screen);
// Removes match n of the current player from his file and the records,
// then shows him again with a new match.
void removeMatch(EntryScreen& screen, int n);
// Match number n as the user saw it before the last save, in the saved file.
int matchNumberAfterSave(const EntryState& state, int n);

}  // namespace ct
