// The PRINT RANGE dialog, the ID shown while a player prints, and reading
// the players of a printout.
#pragma once

#include <cstdint>
#include <string>

#include "data/team.h"

namespace ct {

// Kept between uses; compared as text, which the 4-digit IDs make numeric.
struct PrintRange {
    std::string startId = "0000";
    std::string stopId = "0000";
    uint8_t lastKey = 0;
};

void askPrintRange(PrintRange& range);
// Esc or a stop ID of "0000": nothing is to be printed.
bool printRangeCancelled(const PrintRange& range);
void showPrintedId(const std::string& id);
// Roster position of the first player at or after the start ID, 0 when none.
int firstPlayerInRange(const RosterState& players, const PrintRange& range);
bool inPrintRange(const RosterState& players, const PrintRange& range, int position);

// Makes the player at the roster position current and reads his matches; a
// file that cannot be opened reads as no matches. False when his ID names
// no player file.
bool readPlayerMatches(Team& team, int position);

}  // namespace ct
