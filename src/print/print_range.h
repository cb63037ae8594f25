// The PRINT RANGE dialog, the ID shown while a player prints, and reading
// the players of a printout.
#pragma once

#include <cstdint>
#include <string>

namespace ct {

// Kept between uses; compared as text, which the 4-digit IDs make numeric.
struct PrintRange {
    std::string startId = "0000";
    std::string stopId = "0000";
    uint8_t lastKey = 0;
};
extern PrintRange printRange;

void askPrintRange();
// Esc or a stop ID of "0000": nothing is to be printed.
bool printRangeCancelled();
void showPrintedId(const std::string& id);
// Roster position of the first player at or after the start ID, 0 when none.
int firstPlayerInRange();
bool inPrintRange(int position);

// Makes the player at the roster position current and reads his matches; a
// file that cannot be opened reads as no matches. False when his ID names
// no player file.
bool readPlayerMatches(int position);

}  // namespace ct
