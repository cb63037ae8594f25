// The ROSTER window: the players of the loaded roster with their ID numbers,
// fourteen at a time, scrolled with Up and Down until Esc.
#pragma once

#include <string>
#include <string_view>

#include "data/roster.h"

namespace ct {

// The list row of roster entry i (1-based): name, periods up to 25
// characters, the ID number in one column, " *" when de-activated.
std::string rosterLine(const RosterState& roster, int i);

// tag is written in the title row: "F10" when F10 opened the window, else
// three blanks. Restores the screen it found.
void showRosterWindow(const RosterState& roster, std::string_view tag);

}  // namespace ct
