// The match entry screen, MAIN MENU line 1: walking the roster player by
// player, each with a new match prepared for typing.
#pragma once

namespace ct {

void enterMatchStatistics();
// stay false: on to the next active player (or END OF ROSTER); true: the
// current player again. Loads his matches and shows a new match.
void moveToPlayer(bool stay);
void prepareNewMatch(int slot);
// Opens the current player's file, made anew when missing (the recovery).
void openPlayerFile();
// Opens the current player's file (created when missing) and reads his matches.
void loadPlayerMatches();
// Reads the player's file opened by openCurrentPlayerFile; returns loadMatches'
// count, -1 for a file without its header record, which then counts as a
// file without matches.
int readOpenedMatches();

}  // namespace ct
