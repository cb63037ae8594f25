// The courtside tally: a live match kept touch by touch from its first serve
// to its save, or an unfinished one taken up again where it stood.
#pragma once

#include "data/team.h"
#include "live/live_start.h"
#include "stats/box_score.h"

namespace ct {

// With the setup loaded and its colours on the screen. Loads the roster and
// the team records itself.
void runCourtsideTally(Team& team, const BoxScorePrinter& print, const LiveStart& given);

}  // namespace ct
