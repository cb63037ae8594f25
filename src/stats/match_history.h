// The MATCH HISTORY of the player shown on the statistics screen, from
// which one match can be picked for its box score.
#pragma once

#include "stats/box_score.h"

namespace ct {

// True when a line was picked and its box score shown.
bool showMatchHistory(Team& team, const BoxScorePrinter& print);

}  // namespace ct
