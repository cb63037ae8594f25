// Saving the match on the entry form into the player's file and the team
// records, and deleting a match.
#pragma once

namespace ct {

// Checks and saves the current match; false when a check failed or
// nothing could be written (the form then keeps the match as typed).
bool saveMatch();
// Removes match n of the current player from his file and the records,
// then shows him again with a new match.
void removeMatch(int n);
// Match number n as the user saw it before the last save, in the saved file.
int matchNumberAfterSave(int n);

}  // namespace ct
