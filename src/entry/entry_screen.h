// The match entry screen, MAIN MENU line 1: walking the roster player by
// player, each with a new match prepared for typing.
#pragma once

#include "entry/entry_state.h"

namespace ct {

void enterMatchStatistics(Team& team);
// Which player the form goes to: on to the next active player (or END OF
// ROSTER), or the current player again. Loads his matches and shows a new match.
enum class PlayerMove { next, stay };
void moveToPlayer(EntryScreen& screen, PlayerMove move);
void prepareNewMatch(EntryScreen& screen, int slot);
// Opens the current player's file (made anew when missing, after the DISK
// READ ERROR) and reads his matches.
void loadPlayerMatches(Team& team);
// Reads the player's file opened by openCurrentPlayerFile; returns loadMatches'
// count, -1 for a file without its header record, which then counts as a
// file without matches.
int readOpenedMatches(Team& team);

}  // namespace ct
